/*
 * Checks a payment typed on the settle screen and passes it to the shared posting routines in
 * parties. checkPaymentForm looks at the texts alone, without the database. payAll and payOne each
 * make one parties call, with movesCashBox deciding beforehand whether the box takes part, and
 * paymentOf turns the outcome into the screen's own result.
 */
#include "domain/clients/settlement.h"

#include "base/helpers.h"
#include "base/money.h"
#include "domain/parties/openinvoices.h"
#include "domain/parties/partyvouchers.h"

namespace clients {
namespace {

Result<PaymentPosted> paymentOf(const Result<parties::VoucherPosted>& posted)
{
    if (!posted)
        return posted.failure();
    const parties::VoucherPosted& v = posted.value();
    // The fields are filled by position: left becomes toBalance. Both it and amount are doubles,
    // so swapping them would still compile and report the wrong figures.
    return PaymentPosted{v.voucher, v.time, v.payments, v.left, v.amount};
}

} // namespace

OperationFormError checkPaymentForm(const QString& amountText, const QString& statement,
                                    std::optional<double> atMost, int places)
{
    const OperationFormError first = checkOperationForm(amountText, statement, places);
    // A statement error is held back here, so that an amount above atMost is reported before it.
    if (first == OperationFormError::Amount || first == OperationFormError::AmountBelowPlaces)
        return first;
    const double amount = money::typedAmount(places, *pos::typedNumber(amountText));
    // With atMost 50 at 2 decimals, 50.00 gives 0 and passes, while 50.01 gives -0.01 and is
    // refused.
    if (atMost && money::roundOnDecimalText(places, *atMost - amount) < 0)
        return OperationFormError::Amount;
    return first;
}

bool movesCashBox(bool boxSwitch, SettlementMethod method)
{
    return boxSwitch && method == SettlementMethod::Cash;
}

Result<double> openCreditRest(SqlDb& db, qint64 clientId)
{
    return parties::openRest(db, parties::Party::Client, clientId);
}

Result<PaymentPosted> payAll(SqlDb& db, const PayAll& in)
{
    return paymentOf(parties::postPayAll(db, parties::clientVouchers(),
                                         {in.clientId, in.amount, int(in.method), movesCashBox(in.boxSwitch, in.method),
                                          in.statement, in.date, {}, in.places, QStringLiteral("pay-all")},
                                         {in.excessToBalance}));
}

Result<PaymentPosted> payOne(SqlDb& db, const PayOne& in)
{
    return paymentOf(parties::postPayOne(db, parties::clientVouchers(),
                                         {in.clientId, in.amount, int(in.method), movesCashBox(in.boxSwitch, in.method),
                                          in.statement, in.date, {}, in.places, QStringLiteral("pay-one")},
                                         in.invoiceId));
}

} // namespace clients
