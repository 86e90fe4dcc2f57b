#include "domain/reports/stockvaluation.h"

#include "data/sqldb.h"
#include "domain/catalogue/namelists.h"
#include "domain/reports/reportsql.h"

namespace reportdata {
namespace {

using reportsql::number;

// The quantities of every product sold on any sale line and returned on a
// sales-return line of type 0, each summed once per product.
QString soldAndReturned()
{
    return QStringLiteral("LEFT JOIN (SELECT product_id, TOTAL(%1) AS sold FROM saledprod GROUP BY product_id) s "
                          "ON s.product_id = p.product_id "
                          "LEFT JOIN (SELECT product_id, TOTAL(%1) AS returned FROM retprod2 WHERE type = 0 "
                          "GROUP BY product_id) r ON r.product_id = p.product_id ")
        .arg(number(QStringLiteral("product_quantity")));
}

// Columns 0 to 8 of both reports: category, selling price, id, name,
// stock, sold, returned, cost, and the stock value at cost.
QString stockColumns()
{
    return QStringLiteral("SELECT p.classname, %1 * %2, p.product_id, %3, %2, TOTAL(s.sold), TOTAL(r.returned), %4, "
                          "%4 * %2 FROM products2 p ")
        .arg(number(QStringLiteral("p.product_price")), number(QStringLiteral("p.product_quantity")),
             reportsql::nameWithUnit(QStringLiteral("p.product_name"), QStringLiteral("p.price_unit")),
             number(QStringLiteral("p.price_cost")));
}

Result<StockRows> readStock(SqlDb& db, const QString& sql, const QVariantList& args)
{
    StockRows out;
    const Status read = db.streamData(sql, args, [&](const sqliteraw::Cells& c) {
        StockRow r;
        r.calsse = c.text(0);
        r.totbia = c.real(1);
        r.id = c.integer(2);
        r.name = c.text(3);
        r.quntinstore = c.real(4);
        r.quntbuy = c.real(5);
        r.quntreturn = c.real(6);
        r.totqunt = r.quntinstore + r.quntbuy - r.quntreturn;
        r.cost = c.real(7);
        r.totalcost = c.real(8);
        out.totalCost += r.totalcost;
        out.rows.append(std::move(r));
        return true;
    });
    if (!read)
        return read.failure();
    return out;
}

QString isNumber(const QString& column)
{
    return QStringLiteral("typeof(%1) IN ('integer', 'real')").arg(column);
}

} // namespace

Result<StockRows> jrd(SqlDb& db)
{
    // A product whose price, stock or cost is missing or a text is left out.
    const QString sql = stockColumns() + soldAndReturned()
                        + QStringLiteral("WHERE %1 AND %2 AND %3 GROUP BY p.product_id ORDER BY p.product_id")
                              .arg(isNumber(QStringLiteral("p.product_price")),
                                   isNumber(QStringLiteral("p.product_quantity")),
                                   isNumber(QStringLiteral("p.price_cost")));
    return readStock(db, sql, {});
}

Result<StockRows> gettclassmagaza(SqlDb& db, const std::optional<QString>& category)
{
    // The category's products first, then their own lines by product.
    const QString ofCategory = category ? QStringLiteral("p.classname = ?1")
                                        : catalogue::noCategorySql(QStringLiteral("p.classname"));
    const QString sql =
        stockColumns()
        + QStringLiteral("LEFT JOIN (SELECT product_id, TOTAL(%1) AS sold FROM saledprod "
                         "  WHERE product_id IN (SELECT product_id FROM products2 p WHERE %2) GROUP BY product_id) s "
                         "ON s.product_id = p.product_id "
                         "LEFT JOIN (SELECT product_id, TOTAL(%1) AS returned FROM retprod2 WHERE type = 0 "
                         "  AND product_id IN (SELECT product_id FROM products2 p WHERE %2) GROUP BY product_id) r "
                         "ON r.product_id = p.product_id "
                         "WHERE %2 GROUP BY p.product_id ORDER BY p.product_id")
              .arg(number(QStringLiteral("product_quantity")), ofCategory);
    return readStock(db, sql, category ? QVariantList{*category} : QVariantList{});
}

} // namespace reportdata
