/*
 * Maps the filter, kinds and methods of the opening-balances screen onto the shared party code,
 * which does the reading and posting, and copies the posted voucher back.
 */
#include "domain/suppliers/supplieroperation.h"

#include "domain/parties/partybalances.h"
#include "domain/parties/partyvouchers.h"

namespace suppliers {

Result<Rows> balanceRows(SqlDb& db, const QString& text, BalanceFilter filter)
{
    // All, Credit, Debit.
    static constexpr parties::BalanceSign signs[] = {parties::BalanceSign::Any, parties::BalanceSign::Positive,
                                                     parties::BalanceSign::Negative};
    // The filter's enum value is the index into `signs`, so both must keep the same order.
    return parties::balanceRows(db, parties::Party::Supplier, text, signs[int(filter)]);
}

bool movesCashBox(const SupplierOperation& op)
{
    return op.boxSwitch && op.method == codes::Method::Cash;
}

Result<OperationPosted> saveOperation(SqlDb& db, const SupplierOperation& in)
{
    // The kind is cast by value, so OperationKind must keep the voucher codes. The posting is
    // filled by position, where swapped texts would still compile.
    auto posted = parties::postBalanceOperation(
        db, parties::supplierVouchers(), parties::VoucherKind(in.kind),
        {in.supplierId, in.amount, codes::codeOf(codes::balanceOperationMethods, in.method), movesCashBox(in),
         in.statement, in.date, in.time, in.places, QStringLiteral("supplier balance operation")});
    if (!posted)
        return posted.failure();
    const parties::VoucherPosted& v = posted.value();
    return OperationPosted{v.voucher, v.amount, v.payments, v.left};
}

} // namespace suppliers
