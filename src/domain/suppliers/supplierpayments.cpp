/*
 * Turns a pay-all or pay-one request into a shared voucher posting. Both go through postingOf,
 * then their own posting call, then paymentOf, which passes a failure on unchanged.
 */
#include "domain/suppliers/supplierpayments.h"

#include "domain/parties/partyvouchers.h"

namespace suppliers {
namespace {

// The posting of a payment on invoices, its method in their numbering.
template <typename Payment>
parties::VoucherPosting postingOf(const Payment& in, const char* what)
{
    // The method is coded by the invoice payments' own table, where cash is 1 and cheque 3, the
    // reverse of the balance operations.
    return {in.supplierId, in.amount, codes::codeOf(codes::invoicePaymentMethods, in.method),
            in.boxSwitch && in.method == codes::Method::Cash, in.statement, in.date, in.time, in.places,
            QString::fromLatin1(what)};
}

Result<PaymentPosted> paymentOf(const Result<parties::VoucherPosted>& posted)
{
    if (!posted)
        return posted.failure();
    const parties::VoucherPosted& v = posted.value();
    return PaymentPosted{v.voucher, v.amount, v.payments, v.left};
}

} // namespace

Result<PaymentPosted> payAll(SqlDb& db, const PayAll& in)
{
    // The options are filled by position and hold two bools, so swapping `excessToBalance` and
    // `balanceCounts` would still compile.
    return paymentOf(parties::postPayAll(db, parties::supplierVouchers(), postingOf(in, "supplier pay-all"),
                                         {in.excessToBalance, in.scope, in.balanceCounts}));
}

Result<PaymentPosted> payOne(SqlDb& db, const PayOne& in)
{
    return paymentOf(
        parties::postPayOne(db, parties::supplierVouchers(), postingOf(in, "supplier pay-one"), in.invoiceId));
}

} // namespace suppliers
