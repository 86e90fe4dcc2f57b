/*
 * Reads stored purchases back in the form the posting code works with. loadLivePurchase gives an
 * invoice's header and lines, the lines being what writeLines nets a new basket against;
 * orderLines gives the products and quantities of an order. Failed reads are passed on, and
 * amounts that are no number count as 0.
 */
#include "domain/purchases/records.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"

namespace purchases {

Result<StoredPurchase> loadLivePurchase(SqlDb& db, qint64 id)
{
    auto rows = db.readData(QStringLiteral("SELECT fact_type, total, rest, moard_id, state FROM factb WHERE factb_id = ?"),
                            {id});
    if (!rows)
        return rows.failure();
    // A missing invoice and one in another state fail alike. The empty test must come first, as
    // first() may not be called on an empty list.
    if (rows.value().isEmpty() || rows.value().first().integer(QStringLiteral("state")) != codes::live)
        return Failure::ofKey(QStringLiteral("invoiceNotLive"), QStringLiteral("purchase invoice %1").arg(id));
    const Row& r = rows.value().first();
    StoredPurchase out;
    out.id = id;
    out.factType = int(r.integer(QStringLiteral("fact_type")));
    out.total = money::safeDouble(r.value(QStringLiteral("total")), 0);
    out.rest = money::safeDouble(r.value(QStringLiteral("rest")), 0);
    out.supplierId = r.integer(QStringLiteral("moard_id"));

    // The left join keeps lines whose product was deleted; `present` is then NULL. An inner join
    // would silently lose them from the saved invoice.
    auto lines = db.readData(QStringLiteral("SELECT b.product_id, b.product_quantity, p.price_unit, "
                                            "p.product_id AS present FROM buyprod b "
                                            "LEFT JOIN products2 p ON p.product_id = b.product_id "
                                            "WHERE b.factb_id = ? ORDER BY b.rowid"),
                             {id});
    if (!lines)
        return lines.failure();
    for (const Row& l : lines.value()) {
        // A product deleted since keeps no stock to take back.
        const bool gone = l.isNull(QStringLiteral("present"));
        // A deleted product is marked as a service, so that writeLines hands it to the netting as
        // a line without stock and does not try to give back pieces to a product that is gone.
        out.lines.append({l.integer(QStringLiteral("product_id")),
                          money::safeDouble(l.value(QStringLiteral("product_quantity")), 0),
                          gone || catalogue::isService(l.text(QStringLiteral("price_unit")))});
    }
    return out;
}

// An order without lines, or an id that matches none, gives an empty list and not a failure.
Result<QList<OrderLine>> orderLines(SqlDb& db, qint64 orderId)
{
    auto rows = db.readData(QStringLiteral("SELECT product_id, product_quantity FROM bonlist2 WHERE bon_id = ? "
                                           "ORDER BY rowid"),
                            {orderId});
    if (!rows)
        return rows.failure();
    QList<OrderLine> out;
    for (const Row& r : rows.value())
        out.append({r.integer(QStringLiteral("product_id")),
                    money::safeDouble(r.value(QStringLiteral("product_quantity")), 0)});
    return out;
}

} // namespace purchases
