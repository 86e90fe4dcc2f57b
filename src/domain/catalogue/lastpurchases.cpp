/*
 * Collects the newest purchase lines of the loaded products and groups them by product. The
 * product ids travel as one JSON array in a single bound value, so one statement serves a list of
 * whatever length. The lines are gathered in a hash by product id, then the loaded list is walked
 * again to restore its order and give the lines their heading.
 */
#include "domain/catalogue/lastpurchases.h"

#include "data/sqldb.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace catalogue {
namespace {

// The purchase lines of the products in the JSON array bound once, each
// with its date padded and its digits Western; the ten newest per product
// by date, time and table order, newest last in the same order, so that
// ties keep the table order.
QString lastPurchasesSql()
{
    // Dates are compared as text, so they are padded first: unpadded, 2024-3-5 would sort after
    // 2024-12-01. The ranking runs newest first and the output oldest first; of 12 lines the two
    // oldest are dropped. The LEFT JOIN keeps a line whose supplier is gone, while the plain JOIN
    // drops one without an invoice. padded_date and western_digits are not SQLite's own functions,
    // so the connection must provide them.
    static const QString sql =
        QStringLiteral("WITH dated AS (SELECT b.rowid AS line, b.product_id AS id, b.factb_id AS fact, "
                       "b.product_cost AS prix, b.product_quantity AS qunt, padded_date(f.date) AS date, "
                       "western_digits(f.time) AS time, "
                       "CASE WHEN f.moard_id = 0 THEN '' ELSE COALESCE(r.resc_name, '') END AS moard "
                       "FROM buyprod b JOIN factb f ON f.factb_id = b.factb_id "
                       "LEFT JOIN resc r ON r.resc_num = f.moard_id "
                       "WHERE b.product_id IN (SELECT value FROM json_each(?)) "
                       "AND f.date IS NOT NULL AND f.time IS NOT NULL), "
                       "ranked AS (SELECT *, ROW_NUMBER() OVER (PARTITION BY id ORDER BY date DESC, time DESC, line DESC) "
                       "AS newest FROM dated) "
                       "SELECT id, date, time, fact, moard, prix, qunt FROM ranked WHERE newest <= %1 "
                       "ORDER BY id, date, time, line")
            .arg(lastPurchaseCount);
    return sql;
}

} // namespace

QString purchaseProductName(const Row& product)
{
    // Kept as a QVariant so that a NULL unit can be told from a text. Milk with unit kg gives
    // Milk[kg].
    const QVariant unit = product.value(QStringLiteral("price_unit"));
    const QString name = product.text(QStringLiteral("product_name"));
    if (unit.isNull() || unit.toString() == QLatin1String(" "))
        return name;
    return name + QLatin1Char('[') + unit.toString() + QLatin1Char(']');
}

Result<QList<PurchasePrices>> lastPurchasePrices(SqlDb& db, const Rows& loaded)
{
    QJsonArray ids;
    for (const Row& p : loaded)
        ids.append(p.integer(QStringLiteral("product_id")));
    if (ids.isEmpty())
        return QList<PurchasePrices>();

    // The lines of each product, in the statement's order.
    QHash<qint64, PurchasePrices> lines;
    Status read = db.streamData(lastPurchasesSql(), {QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact))},
                                [&](const sqliteraw::Cells& c) {
                                    // The cell numbers follow the column order of the final
                                    // SELECT, so the two change together. The heading is not in
                                    // the statement and is filled in later.
                                    PurchasePrice line;
                                    line.id = c.integer(0);
                                    line.date = c.text(1);
                                    line.time = c.text(2);
                                    line.fact = c.value(3);
                                    line.moard = c.text(4);
                                    line.prix = c.value(5);
                                    line.qunt = c.value(6);
                                    lines[line.id].append(std::move(line));
                                    return true;
                                });
    if (!read)
        return read.failure();

    QList<PurchasePrices> groups;
    // The hash has no order of its own, so the groups follow the loaded list; a product without
    // purchase lines gets no group.
    for (const Row& p : loaded) {
        const qint64 id = p.integer(QStringLiteral("product_id"));
        auto found = lines.find(id);
        if (found == lines.end())
            continue;
        const QString pname = purchaseProductName(p);
        // The move empties the entry in the hash. It must then be erased, or a second copy of the
        // product would find it and add an empty group.
        PurchasePrices group = std::move(found.value());
        for (PurchasePrice& line : group)
            line.pname = pname;
        groups.append(std::move(group));
        // A product loaded twice is reported once.
        lines.erase(found);
    }
    return groups;
}

} // namespace catalogue
