#include "domain/suppliers/supplierpayments.h"

#include "domain/parties/partyvouchers.h"

namespace suppliers {
namespace {

parties::VoucherPosting postingOf(qint64 supplierId, double amount, int typeDaf, codes::Method method, bool boxSwitch,
                                  const QString& statement, const QString& date, const QString& time, int places,
                                  const QString& what)
{
    parties::VoucherPosting p;
    p.partyId = supplierId;
    p.amount = amount;
    p.typeDaf = typeDaf;
    p.movesBox = boxSwitch && method == codes::Method::Cash;
    p.statement = statement;
    p.date = date;
    p.time = time;
    p.places = places;
    p.what = what;
    return p;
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
    parties::PayAllPosting all;
    all.excessToBalance = in.excessToBalance;
    all.scope = in.scope;
    all.balanceCounts = in.balanceCounts;
    return paymentOf(parties::postPayAll(
        db, parties::supplierVouchers(),
        postingOf(in.supplierId, in.amount, codes::codeOf(codes::invoicePaymentMethods, in.method), in.method,
                  in.boxSwitch, in.statement, in.date, in.time, in.places, QStringLiteral("supplier pay-all")),
        all));
}

Result<PaymentPosted> payOne(SqlDb& db, const PayOne& in)
{
    return paymentOf(parties::postPayOne(
        db, parties::supplierVouchers(),
        postingOf(in.supplierId, in.amount, codes::codeOf(codes::invoicePaymentMethods, in.method), in.method,
                  in.boxSwitch, in.statement, in.date, in.time, in.places, QStringLiteral("supplier pay-one")),
        in.invoiceId));
}

} // namespace suppliers
