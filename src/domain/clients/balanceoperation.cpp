#include "domain/clients/balanceoperation.h"

#include "base/helpers.h"
#include "base/moment.h"
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/cashbox/boxoperation.h"
#include "domain/clients/clientbalance.h"
#include "domain/parties/openinvoicespread.h"
#include "domain/parties/partybalances.h"
#include "domain/posting/postingguard.h"

#include <cmath>

namespace clients {

Result<Rows> balanceRows(SqlDb& db, const QString& text, MenuAction filter)
{
    // settings, about, logout.
    static constexpr parties::BalanceSign signs[] = {parties::BalanceSign::Positive, parties::BalanceSign::Negative,
                                                     parties::BalanceSign::Any};
    return parties::balanceRows(db, parties::Party::Client, text, signs[int(filter)]);
}

OperationFormError checkOperationForm(const QString& amountText, const QString& statement)
{
    if (!cashbox::typedAmount(amountText))
        return OperationFormError::Amount;
    if (statement.trimmed().isEmpty())
        return OperationFormError::Statement;
    return OperationFormError::None;
}

bool movesCashBox(const BalanceOperation& op)
{
    return op.boxSwitch && op.method == BalanceMethod::Cash;
}

Result<OperationPosted> saveOperation(SqlDb& db, const BalanceOperation& in)
{
    if (!std::isfinite(in.amount) || !(in.amount > 0))
        return Failure::ofKey(QStringLiteral("InvalidAmountEntered"), QStringLiteral("amount %1").arg(in.amount));
    if (Status ok = posting::checkAmount(in.places, in.amount, QStringLiteral("balance operation")); !ok)
        return ok.failure();
    if (in.clientId <= 0)
        return Failure::ofKey(QStringLiteral("clientNotFound"), QStringLiteral("client %1").arg(in.clientId));
    const QString date = pos::arabicToEnglishNumbers(in.date);
    const bool receipt = in.operation == VoucherType::Receipt;

    return db.transaction([&](Tx& tx) -> Result<OperationPosted> {
        SqlDb& d = tx.db();
        const QString time = moment::timeNow();
        posting::checkClientExists(d, in.clientId).value();

        if (!receipt)
            creditBalance(d, in.clientId, -in.amount).value();
        const qint64 voucher =
            d.insertData(QStringLiteral("INSERT INTO sandam (sand_type, type_daf, mlgh, amil_id, date, time, byn, fid) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
                         {int(in.operation), int(in.method), in.amount, in.clientId, date, time, in.statement})
                .value();
        if (movesCashBox(in)) {
            cashbox::post(d, {cashbox::Kind::Sandam, receipt ? cashbox::Direction::In : cashbox::Direction::Out,
                              in.amount, date, time, in.statement, voucher})
                .value();
        }
        if (receipt) {
            const parties::Spread spread = parties::voucherSpread(parties::Party::Client, in.clientId, in.amount,
                                                                  voucher, date, time, in.statement, in.places);
            const double left = parties::spreadOverOpenInvoices(d, spread).value().left;
            if (left > 0)
                creditBalance(d, in.clientId, left).value();
        }
        return OperationPosted{voucher, time};
    });
}

} // namespace clients
