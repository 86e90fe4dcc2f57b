#include "domain/clients/balanceoperation.h"

#include "domain/cashbox/boxoperation.h"
#include "domain/parties/partybalances.h"
#include "domain/parties/partyvouchers.h"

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
    parties::VoucherPosting p;
    p.partyId = in.clientId;
    p.amount = in.amount;
    p.typeDaf = int(in.method);
    p.movesBox = movesCashBox(in);
    p.statement = in.statement;
    p.date = in.date;
    p.places = in.places;
    p.what = QStringLiteral("balance operation");
    auto posted = parties::postBalanceOperation(db, parties::clientVouchers(), in.operation, p);
    if (!posted)
        return posted.failure();
    return OperationPosted{posted.value().voucher, posted.value().time};
}

} // namespace clients
