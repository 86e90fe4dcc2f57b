/*
 * Computes three stock reports, each from a single SQL statement that does the joining and
 * summing, with a callback that turns each result row into a struct. The callbacks read columns by
 * position, so a change to a SELECT list must be matched by the indexes in its callback. The
 * period's ends are bound as ?1 and ?2 and both days count as inside. The functions share no
 * state, and a failed read returns its failure in place of any rows.
 */
#include "domain/reports/stockreports.h"

#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"
#include "domain/catalogue/namelists.h"
#include "domain/reports/reportsql.h"
#include "domain/reports/salesreports.h"
#include "domain/sales/salecodes.h"

namespace reportdata {

// Groups products by category text and works out a count for each group: 10 in stock, 4 sold and 1
// returned give 10 + 4 - 1 = 13. Cancelled invoices are left out of the sold quantity; the cost
// covers the stock alone, not the count.
Result<CategoryInventory> categoryInventory(SqlDb& db, const Period& period)
{
    // Sold and returned quantities summed per product once, then joined;
    // the products without a category are one group.
    using reportsql::number;
    // Each subquery yields at most one row per product, so the joins cannot repeat a product;
    // joining the lines directly would add its stock once per line. TOTAL gives 0 where SUM would
    // give NULL, which covers products with no sale or return in the period. MIN(p.product_id)
    // places a category by its first product.
    const QString sql = QStringLiteral(
        "SELECT CASE WHEN %5 THEN '%6' ELSE CAST(p.classname AS TEXT) END AS calsse, "
        "TOTAL(%2) AS instore, "
        "TOTAL(s.sold) AS sold, TOTAL(r.returned) AS returned, "
        "TOTAL(%3 * %2) AS cost "
        "FROM products2 p "
        "LEFT JOIN (SELECT l.product_id, TOTAL(%4) AS sold FROM fact f "
        "  JOIN saledprod l ON l.fact_id = f.fact_id "
        "  WHERE f.date BETWEEN ?1 AND ?2 AND %1 GROUP BY l.product_id) s ON s.product_id = p.product_id "
        "LEFT JOIN (SELECT l.product_id, TOTAL(%4) AS returned FROM freturn f "
        "  JOIN retprod2 l ON l.fr_id = f.fr_id "
        "  WHERE f.date BETWEEN ?1 AND ?2 GROUP BY l.product_id) r ON r.product_id = p.product_id "
        "GROUP BY calsse ORDER BY MIN(p.product_id)")
                            .arg(sales::codes::notCancelled(QStringLiteral("f")),
                                 number(QStringLiteral("p.product_quantity")), number(QStringLiteral("p.price_cost")),
                                 number(QStringLiteral("l.product_quantity")),
                                 catalogue::noCategorySql(QStringLiteral("p.classname")), noCategoryName);
    CategoryInventory out;
    const Status read = db.streamData(sql, {period.from, period.to}, [&](const sqliteraw::Cells& c) {
        CategoryStock g;
        g.calsse = c.text(0);
        g.quntinstore = c.real(1);
        g.quntbuy = c.real(2);
        g.quntreturn = c.real(3);
        g.totqunt = g.quntinstore + g.quntbuy - g.quntreturn;
        g.totalcost = c.real(4);
        out.totalCost += g.totalcost;
        out.rows.append(g);
        return true;
    });
    // Rows gathered before a failure are dropped with `out`, so a partial total is not returned.
    if (!read)
        return read.failure();
    return out;
}

Result<QList<ExpiryProduct>> expiryProducts(SqlDb& db, const Period& period)
{
    // The padding matters because dates compare as text: "2024-3-5" sorts after "2024-12-31",
    // while "2024-03-05" falls before it. Only the comparison is padded; the selected Date_lim
    // keeps its stored form.
    const QString sql = QStringLiteral("SELECT product_brc, product_name, price_unit, Date_lim, product_quantity "
                                       "FROM products2 WHERE Date_lim IS NOT NULL AND Date_lim != ?3 "
                                       "AND %1 BETWEEN ?1 AND ?2 ORDER BY product_id")
                            .arg(reportsql::paddedDate(QStringLiteral("Date_lim")));
    return db.readInto<ExpiryProduct>(sql, {period.from, period.to, catalogue::noExpiry}, [](const sqliteraw::Cells& c) {
        ExpiryProduct p;
        p.product_brc = c.value(0);
        p.product_name = c.text(1);
        p.price_unit = c.text(2);
        p.Date_lim = c.text(3);
        p.product_quantity = c.real(4);
        return p;
    });
}

// The left joins keep a write-off even when its product is gone. Three pieces at a cost of 2.5 add
// 7.5 to the cost; once the product is deleted they add 0, yet still add 3 to the quantity.
Result<DamagedProducts> damagedProducts(SqlDb& db, const Period& period)
{
    // A product deleted since its write-off is named from its basket row;
    // its cost is no longer known.
    const QString sql =
        QStringLiteral("SELECT COALESCE(p.product_brc, d.product_brc, ''), "
                       "CASE WHEN p.product_id IS NOT NULL THEN %1 WHEN d.product_id IS NOT NULL THEN %2 ELSE ?3 END, "
                       "CASE WHEN p.product_id IS NOT NULL THEN %3 ELSE 0 END * %4, %4, e.sabab "
                       "FROM expproducts e "
                       "LEFT JOIN products2 p ON p.product_id = e.product_id "
                       "LEFT JOIN deletedprod d ON d.rowid = (SELECT MIN(rowid) FROM deletedprod "
                       "  WHERE product_id = e.product_id) "
                       "WHERE e.date BETWEEN ?1 AND ?2 ORDER BY e.rowid")
            .arg(reportsql::nameWithUnit(QStringLiteral("p.product_name"), QStringLiteral("p.price_unit")),
                 reportsql::nameWithUnit(QStringLiteral("d.product_name"), QStringLiteral("d.price_unit")),
                 reportsql::number(QStringLiteral("p.price_cost")),
                 reportsql::number(QStringLiteral("e.product_quantity")));
    // The MIN(rowid) subquery picks one deleted row per product; with several matches, a plain
    // join would list and count the same write-off more than once.
    DamagedProducts out;
    const Status read =
        db.streamData(sql, {period.from, period.to, reportsql::unknownName}, [&](const sqliteraw::Cells& c) {
            DamagedProduct d;
            d.brc = c.value(0);
            d.name = c.text(1);
            d.costotal = c.real(2);
            d.qunt = c.real(3);
            d.byn = c.text(4);
            out.quantity += d.qunt;
            out.cost += d.costotal;
            out.rows.append(std::move(d));
            return true;
        });
    if (!read)
        return read.failure();
    return out;
}

} // namespace reportdata
