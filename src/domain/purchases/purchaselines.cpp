/*
 * Checks a purchase basket and writes it either as a posted invoice or as an order. checkLines
 * looks at the basket alone, without a database, and reports the first failure it meets.
 * writeLines sets the basket against the lines saved before, queues stock, price and name changes
 * in a batch, applies it, then inserts the rows of `buyprod`. writeOrderLines only tests that the
 * products are live and fills `bonlist2`. Both writers share rowOf, so quantities and line amounts
 * come out alike, and each runs inside one transaction.
 */
#include "domain/purchases/purchaselines.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"
#include "domain/posting/postingguard.h"
#include "domain/posting/stockdoor.h"
#include "domain/posting/stocknetting.h"

#include <QDebug>

namespace purchases {
namespace {

const QString pricesSql = QStringLiteral("UPDATE products2 SET price_cost = ?, product_price = ?, product_price2 = ?, "
                                         "product_price3 = ? WHERE product_id = ?");
// Written only where the line's name differs from the stored one: a name
// written fires the triggers that rewrite the product's search entry and
// move the names counter (every workstation then reads all names again),
// and their statement runs with the schema trusted for the search index,
// which makes the connection prepare all its statements again.
const QString renameSql = QStringLiteral("UPDATE products2 SET product_name = ? WHERE product_id = ?");
const QString lineSql = QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, "
                                       "cost_total, product_quantity) VALUES (?, ?, ?, ?, ?, ?, ?)");
const QString orderLineSql = QStringLiteral("INSERT INTO bonlist2 (bey_id, bon_id, product_id, product_name, "
                                            "product_cost, cost_total, product_quantity) VALUES (?, ?, ?, ?, ?, ?, ?)");
const QString badIdText = QStringLiteral("فشل الإدراج - لم يتم إرجاع معرف صالح");

double cut3(double x)
{
    return money::cutTowardZero(money::quantityPlaces, x);
}

QList<posting::ProductRef> productsOf(const QList<BasketLine>& lines)
{
    QList<posting::ProductRef> out;
    out.reserve(lines.size());
    for (const BasketLine& l : lines)
        out.append({l.productId(), l.productName()});
    return out;
}

// The stored name is this text as the update would write it.
bool sameText(const QVariant& stored, const QString& name)
{
    return stored.typeId() == QMetaType::QString && stored.toString() == name;
}

// Both inserts list their columns in this order, and the same id fills the two leading ones:
// `bey_id` with `factb_id` for an invoice, `bey_id` with `bon_id` for an order. The line amount is
// worked out from the cut quantity, so it agrees with the quantity stored: 2.3456 pieces at cost
// 10 are kept as 2.345 and 23.45.
QVariantList rowOf(qint64 id, const BasketLine& l)
{
    const double q = cut3(l.quantity());
    return {id, id, l.productId(), l.productName(), l.cost(), l.cost() * q, q};
}

} // namespace

Status checkLines(int places, const QList<BasketLine>& lines)
{
    if (lines.isEmpty())
        return Failure::ofKey(QStringLiteral("Emptycart"), QStringLiteral("empty purchase basket"));
    for (const BasketLine& l : lines) {
        const QString what = QStringLiteral("quantity of product %1").arg(l.productId());
        if (Status ok = posting::checkQuantity(l.quantity(), what); !ok)
            return ok;
        // The test is on the cut quantity because that is what gets stored: 0.0004 is above 0 as
        // entered but becomes 0 at 3 decimals, and is refused here.
        if (!(cut3(l.quantity()) > 0))
            return Failure::ofKeyAbout(QStringLiteral("saleQuantityInvalid"), l.productName(), what);
        for (double price : {l.cost(), l.price(1), l.price(2), l.price(3)}) {
            if (Status ok = posting::checkPrice(places, price, l.productName()); !ok)
                return ok;
        }
        // The same product of cost and cut quantity that rowOf stores, so the amount tested is the
        // amount written.
        if (Status ok = posting::checkAmount(places, l.cost() * cut3(l.quantity()),
                                             QStringLiteral("line of product %1").arg(l.productId()));
            !ok)
            return ok;
    }
    return {};
}

Status writeLines(SqlDb& db, qint64 invoiceId, const QList<BasketLine>& lines, const QList<StoredPurchaseLine>& saved)
{
    // Both lists carry the service mark, and the new quantities are cut as rowOf cuts them, so
    // stock moves by what the row will say.
    QList<posting::StockLine> basket;
    QList<posting::StockLine> old;
    basket.reserve(lines.size());
    for (const BasketLine& l : lines)
        basket.append({l.productId(), cut3(l.quantity()), l.isService()});
    for (const StoredPurchaseLine& l : saved)
        old.append({l.productId, l.quantity, l.service});
    const posting::StockNetting net = posting::netAgainstSaved(basket, old);

    Status done = db.transaction([&](Tx& tx) {
        SqlDb& d = tx.db();
        QHash<qint64, QVariant> names = posting::liveProductNames(d, productsOf(lines)).value();
        Batch products = tx.batch();
        // Index into net.perLine, which holds entries for stock-keeping lines only. It must move
        // on just those lines: for a basket of product, service, product, the two products take
        // entries 0 and 1. Advancing it on a service would give the next product another line's
        // change.
        int next = 0;
        for (const BasketLine& l : lines) {
            if (l.isService())
                continue;
            const posting::StockQuantity& change = net.perLine.at(next++);
            posting::queueStockMove(products, change.productId, change.quantity, posting::UnsetStock::StaysUnset);
            products.update(pricesSql, {l.cost(), l.price(1), l.price(2), l.price(3), l.productId()});
            // The map follows the renames already queued, not only the stored names. With "A"
            // stored and two lines of the product named "B" then "A", the first queues "B" and the
            // second, compared with "B", queues "A" again. Without the assignment below, the
            // second would look unchanged and "B" would stay.
            QVariant& stored = names[l.productId()];
            if (!sameText(stored, l.productName())) {
                products.update(renameSql, {l.productName(), l.productId()});
                stored = l.productName();
            }
        }
        // The sign is turned because these pieces came in with the earlier posting: a saved
        // quantity of 5 that no new line claims moves the stock by -5.
        for (const posting::StockQuantity& back : net.unclaimed)
            posting::queueStockMove(products, back.productId, -back.quantity, posting::UnsetStock::StaysUnset);
        products.apply().value();
        // Services get their row here too, though the loop above passed over them. The rows are
        // inserted one at a time, not through the batch, because each returned id is tested; an id
        // below 1 throws, which abandons the whole unit of work.
        for (const BasketLine& l : lines) {
            if (d.insertData(lineSql, rowOf(invoiceId, l)).value() < 1)
                throw FailureError(Failure::technical(badIdText));
        }
    });
    if (!done)
        qWarning().noquote() << QStringLiteral("خطأ فادح في معالجة المنتجات: ") + done.failure().detail;
    return done;
}

Status writeOrderLines(SqlDb& db, qint64 orderId, const QList<BasketLine>& lines)
{
    Status done = db.transaction([&](Tx& tx) {
        // Tested inside the transaction, before any row is queued, so an order naming a vanished
        // product writes none of its lines.
        posting::checkProductsLive(tx.db(), productsOf(lines)).value();
        Batch batch = tx.batch();
        for (const BasketLine& l : lines)
            batch.insert(orderLineSql, rowOf(orderId, l));
        batch.apply().value();
    });
    if (!done)
        qWarning().noquote() << QStringLiteral("خطأ في إدراج المنتجات في bonlist2: ") + done.failure().detail;
    return done;
}

} // namespace purchases
