/*
 * Posts a basket as one supplier return. Lines, total and destination are checked before the
 * transaction opens, so a refusal there writes nothing. Inside it the header goes in first, then
 * each line is taken out of stock and recorded, and last the whole amount goes either to the cash
 * box or to the supplier, never split between them.
 */
#include "domain/purchases/basketreturn.h"

#include "base/helpers.h"
#include "base/moment.h"
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/parties/openinvoicespread.h"
#include "domain/posting/postingguard.h"
#include "domain/purchases/posting.h"
#include "domain/purchases/purchaselines.h"
#include "domain/suppliers/supplierbalance.h"

namespace purchases {
namespace {

// Credits the supplier: its live invoices first, then the balance (a cash
// purchase open again gets a kept-share row for its share).
void creditSupplier(SqlDb& db, qint64 supplierId, double amount, const QString& date, const QString& time,
                    int places)
{
    const parties::Spread spread =
        parties::basketReturnSpread(parties::Party::Supplier, supplierId, amount, date, time, places);
    const parties::SpreadOutcome outcome = parties::spreadOverOpenInvoices(db, spread).value();
    // Only what the invoices did not absorb reaches the balance, negated because a credit lowers
    // it: of 100 with 70 spread over invoices, the balance moves by -30.
    if (outcome.left > 0)
        suppliers::addToBalance(db, supplierId, -outcome.left).value();
}

} // namespace

bool reachesSomeone(bool toCashBox, qint64 supplierId)
{
    return toCashBox || supplierId != 0;
}

Result<PurchaseReturnPosted> returnPurchaseBasket(SqlDb& db, const BasketReturnInput& in)
{
    if (Status ok = checkLines(in.places, in.lines); !ok)
        return ok.failure();
    const double amount = basketTotal(in.places, in.lines);
    if (Status ok = posting::checkAmount(in.places, amount, QStringLiteral("purchase return")); !ok)
        return ok.failure();
    if (!reachesSomeone(in.toCashBox, in.supplierId))
        return Failure::ofKey(QStringLiteral("returnNeedsSupplier"));
    const QString date = pos::arabicToEnglishNumbers(in.date);

    return db.transaction([&](Tx& tx) -> Result<PurchaseReturnPosted> {
        SqlDb& d = tx.db();
        // Read once, so that the header and the money posting carry the same time.
        const QString time = moment::timeNow();
        posting::checkSupplierExists(d, in.supplierId).value();
        PurchaseReturnPosted out;
        out.amount = amount;
        // The switch wins over a picked supplier: with both, the header names the supplier but the
        // account is not credited.
        out.target = in.toCashBox ? RefundTarget::CashBox : RefundTarget::SupplierAccount;
        // Comes before the lines and the journal row because both store the number this insert
        // returns.
        out.fbrId = insertReturnHeader(d, {0, out.amount, in.supplierId, in.supplierName, date, time, out.target}).value();
        for (const BasketLine& l : in.lines) {
            takeOutOfStock(d, l.productId(), l.quantity()).value();
            // The line total uses the quantity cut to three decimals, while the stock and the
            // stored quantity take it uncut: 1.2345 at cost 10 gives a total of 12.34.
            insertReturnLine(d, ReturnKind::Basket, out.fbrId,
                             {l.productId(), l.productName(), l.cost(),
                              l.cost() * money::cutTowardZero(3, l.quantity()), l.quantity()})
                .value();
        }
        if (out.target == RefundTarget::CashBox) {
            out.toCashBox = out.amount;
            cashbox::moveBox(d, out.amount,
                             {out.amount, date, time, cashbox::typeIn, in.note,
                              cashbox::typeName(cashbox::Kind::Refactb), out.fbrId},
                             in.places)
                .value();
        } else {
            out.toAccount = out.amount;
            creditSupplier(d, in.supplierId, out.amount, date, time, in.places);
        }
        return out;
    });
}

} // namespace purchases
