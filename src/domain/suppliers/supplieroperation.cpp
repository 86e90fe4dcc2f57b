#include "domain/suppliers/supplieroperation.h"

#include "base/helpers.h"
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/parties/partybalances.h"
#include "domain/posting/postingguard.h"
#include "domain/suppliers/supplierbalance.h"
#include "domain/suppliers/supplierpostings.h"

namespace suppliers {

Result<Rows> balanceRows(SqlDb& db, const QString& text, BalanceFilter filter)
{
    // All, Credit, Debit.
    static constexpr parties::BalanceSign signs[] = {parties::BalanceSign::Any, parties::BalanceSign::Positive,
                                                     parties::BalanceSign::Negative};
    return parties::balanceRows(db, parties::Party::Supplier, text, signs[int(filter)]);
}

bool movesCashBox(const SupplierOperation& op)
{
    return op.boxSwitch && op.method == codes::Method::Cash;
}

Result<OperationPosted> saveOperation(SqlDb& db, const SupplierOperation& in)
{
    auto checked = checkedAmount(in.amount, in.places, QStringLiteral("supplier balance operation"));
    if (!checked)
        return checked.failure();
    OperationPosted out;
    out.amount = checked.value();
    const QString date = pos::arabicToEnglishNumbers(in.date);
    const QString time = pos::arabicToEnglishNumbers(in.time);
    const bool credit = in.kind == OperationKind::Credit;

    return db.transaction([&](Tx& tx) -> Result<OperationPosted> {
        SqlDb& d = tx.db();
        if (in.supplierId <= 0)
            return Failure::ofKey(QStringLiteral("supplierNotFound"), QStringLiteral("supplier %1").arg(in.supplierId));
        posting::checkSupplierExists(d, in.supplierId).value();

        if (credit)
            addToBalance(d, in.supplierId, out.amount).value();
        out.voucher = insertVoucher(d, {int(in.kind), codes::codeOf(codes::balanceOperationMethods, in.method),
                                        out.amount, in.supplierId, date, time, in.statement, codes::balanceOperation})
                          .value();
        if (movesCashBox(in)) {
            cashbox::post(d, {cashbox::Kind::Sandmo, credit ? cashbox::Direction::In : cashbox::Direction::Out,
                              out.amount, date, time, in.statement, out.voucher})
                .value();
        }
        if (!credit) {
            const parties::SpreadOutcome spread =
                spreadVoucher(d, in.supplierId, out.amount, out.voucher, date, time, in.statement, in.places).value();
            out.payments = spread.payments;
            out.left = spread.left;
            if (out.left > 0)
                addToBalance(d, in.supplierId, -out.left).value();
        }
        return out;
    });
}

} // namespace suppliers
