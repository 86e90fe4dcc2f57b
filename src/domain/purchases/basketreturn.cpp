#include "domain/purchases/basketreturn.h"

#include "base/helpers.h"
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/parties/openinvoicespread.h"
#include "domain/posting/postingguard.h"
#include "domain/suppliers/supplierbalance.h"

namespace purchases {
namespace {

Status checkLines(const BasketReturnInput& in)
{
    if (in.lines.isEmpty())
        return Failure::ofKey(QStringLiteral("Emptycart"), QStringLiteral("empty purchase return"));
    for (const ReturnedProduct& l : in.lines) {
        if (!(l.quantity > 0))
            return Failure::ofKeyAbout(QStringLiteral("saleQuantityInvalid"), l.productName,
                                       QStringLiteral("quantity %1").arg(l.quantity));
        if (Status ok = posting::checkQuantity(l.quantity, l.productName); !ok)
            return ok;
        if (Status ok = posting::checkPrice(in.places, l.priceCost, l.productName); !ok)
            return ok;
    }
    return posting::checkAmount(in.places, basketTotal(in.lines, in.places), QStringLiteral("purchase return"));
}

// Credits the supplier: its live invoices first, then the balance.
void creditSupplier(SqlDb& db, qint64 supplierId, double amount, int places)
{
    parties::Spread spread;
    spread.party = parties::Party::Supplier;
    spread.partyId = supplierId;
    spread.amount = amount;
    spread.places = places;
    spread.scope = parties::SpreadScope::AnyType;
    spread.link = parties::SpreadLink::None;
    const parties::SpreadOutcome outcome = parties::spreadOverOpenInvoices(db, spread).value();
    if (outcome.left > 0)
        suppliers::addToBalance(db, supplierId, -outcome.left).value();
}

} // namespace

double basketTotal(const QList<ReturnedProduct>& lines, int places)
{
    double total = 0;
    for (const ReturnedProduct& l : lines)
        total += money::cutTowardZero(places, l.priceCost * l.quantity);
    return total;
}

bool reachesSomeone(bool toCashBox, qint64 supplierId)
{
    return toCashBox || supplierId != 0;
}

Result<PurchaseReturnPosted> returnPurchaseBasket(SqlDb& db, const BasketReturnInput& in)
{
    if (Status ok = checkLines(in); !ok)
        return ok.failure();
    if (!reachesSomeone(in.toCashBox, in.supplierId))
        return Failure::ofKey(QStringLiteral("returnNeedsSupplier"));
    const QString date = pos::arabicToEnglishNumbers(in.date);
    const QString time = pos::arabicToEnglishNumbers(in.time);

    return db.transaction([&](Tx& tx) -> Result<PurchaseReturnPosted> {
        SqlDb& d = tx.db();
        posting::checkSupplierExists(d, in.supplierId).value();
        PurchaseReturnPosted out;
        out.amount = basketTotal(in.lines, in.places);
        out.target = in.toCashBox ? RefundTarget::CashBox : RefundTarget::SupplierAccount;
        out.fbrId = insertReturnHeader(d, {0, out.amount, in.supplierId, in.supplierName, date, time}).value();
        for (const ReturnedProduct& l : in.lines) {
            takeOutOfStock(d, l.productId, l.quantity).value();
            insertReturnLine(d, out.fbrId,
                             {l.productId, l.productName, l.priceCost,
                              l.priceCost * money::cutTowardZero(3, l.quantity), l.quantity})
                .value();
        }
        if (out.target == RefundTarget::CashBox) {
            cashbox::moveBox(d, out.amount,
                             {out.amount, date, time, cashbox::typeIn, in.note,
                              cashbox::typeName(cashbox::Kind::Refactb), out.fbrId})
                .value();
        } else {
            creditSupplier(d, in.supplierId, out.amount, in.places);
        }
        return out;
    });
}

} // namespace purchases
