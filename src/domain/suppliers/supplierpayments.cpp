#include "domain/suppliers/supplierpayments.h"

#include "base/helpers.h"
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/parties/openinvoices.h"
#include "domain/posting/postingguard.h"
#include "domain/suppliers/supplierbalance.h"
#include "domain/suppliers/supplierpostings.h"

namespace suppliers {
namespace {

const QString payAllNote = QStringLiteral("rfa");

void payOutOfBox(SqlDb& db, bool boxSwitch, codes::Method method, double amount, const QString& date,
                 const QString& time, const QString& note, qint64 voucher)
{
    if (!boxSwitch || method != codes::Method::Cash)
        return;
    cashbox::post(db, {cashbox::Kind::Sandmo, cashbox::Direction::Out, amount, date, time, note, voucher}).value();
}

Status checkSupplier(SqlDb& db, qint64 supplierId)
{
    if (supplierId <= 0)
        return Failure::ofKey(QStringLiteral("supplierNotFound"), QStringLiteral("supplier %1").arg(supplierId));
    return posting::checkSupplierExists(db, supplierId);
}

} // namespace

Result<PaymentPosted> payAll(SqlDb& db, const PayAll& in)
{
    auto checked = checkedAmount(in.amount, in.places, QStringLiteral("supplier pay-all"));
    if (!checked)
        return checked.failure();
    PaymentPosted out;
    out.amount = checked.value();
    const QString date = pos::arabicToEnglishNumbers(in.date);
    const QString time = pos::arabicToEnglishNumbers(in.time);

    return db.transaction([&](Tx& tx) -> Result<PaymentPosted> {
        SqlDb& d = tx.db();
        checkSupplier(d, in.supplierId).value();
        double owing = parties::openRest(d, parties::Party::Supplier, in.supplierId).value();
        if (in.balanceCounts)
            owing += d.readData(QStringLiteral("SELECT TOTAL(rasrec) AS rasrec FROM resc WHERE resc_num = ?"),
                                {in.supplierId})
                         .value()
                         .value(0)
                         .real(QStringLiteral("rasrec"));
        const double owed = money::roundOnDecimalText(in.places, owing);
        if (money::roundOnDecimalText(in.places, out.amount - owed) > 0 && !in.excessToBalance)
            return Failure::ofKey(QStringLiteral("paymentAboveDebt"),
                                  QStringLiteral("pay-all %1 above the debt %2").arg(out.amount).arg(owed));

        out.voucher = insertVoucher(d, {codes::payment, codes::codeOf(codes::invoicePaymentMethods, in.method),
                                        out.amount, in.supplierId, date, time, in.statement, codes::spreadPayment})
                          .value();
        const parties::SpreadOutcome spread =
            spreadVoucher(d, in.supplierId, out.amount, out.voucher, date, time, in.statement, in.places, in.scope)
                .value();
        out.payments = spread.payments;
        out.excess = spread.left;
        if (out.excess > 0)
            addToBalance(d, in.supplierId, -out.excess).value();
        payOutOfBox(d, in.boxSwitch, in.method, out.amount, date, time, payAllNote, out.voucher);
        return out;
    });
}

Result<PaymentPosted> payOne(SqlDb& db, const PayOne& in)
{
    auto checked = checkedAmount(in.amount, in.places, QStringLiteral("supplier pay-one"));
    if (!checked)
        return checked.failure();
    PaymentPosted out;
    out.amount = checked.value();
    const QString date = pos::arabicToEnglishNumbers(in.date);
    const QString time = pos::arabicToEnglishNumbers(in.time);

    return db.transaction([&](Tx& tx) -> Result<PaymentPosted> {
        SqlDb& d = tx.db();
        checkSupplier(d, in.supplierId).value();
        // The invoice as it stands now, open, of this supplier and owing at
        // least the amount.
        parties::restToPay(d, parties::Party::Supplier, in.supplierId, in.invoiceId, out.amount, in.places).value();

        out.voucher = insertVoucher(d, {codes::payment, codes::codeOf(codes::invoicePaymentMethods, in.method),
                                        out.amount, in.supplierId, date, time, in.statement, in.invoiceId})
                          .value();
        // The one invoice through the spread: paid off at the shop's
        // decimals, its rest ends exactly 0, whatever noise it carried.
        const parties::SpreadOutcome spread =
            spreadVoucher(d, in.supplierId, out.amount, out.voucher, date, time, in.statement, in.places,
                          parties::SpreadScope::CreditOnly, in.invoiceId)
                .value();
        if (spread.payments.size() != 1 || spread.left > 0)
            return Failure::ofKey(QStringLiteral("InvalidAmountEntered"), QStringLiteral("pay-one rest changed"));
        out.payments = spread.payments;
        payOutOfBox(d, in.boxSwitch, in.method, out.amount, date, time, in.statement, out.voucher);
        return out;
    });
}

} // namespace suppliers
