#include "domain/catalogue/stocktaking.h"

#include "data/sqldb.h"

#include <QSharedPointer>
#include <QStringList>

#include <cmath>

namespace catalogue {
namespace {

// Each sum grouped once over its whole table and joined to the products
// by product id. The start-time indexes on the line tables hold the
// product, the quantity (and the return's number), so that the sums are
// read from them in product order without visiting the rows.
const QString inventorySql = QStringLiteral(
    "SELECT p.product_id AS id, p.product_name AS name, "
    "COALESCE(p.product_quantity, 0) AS quntinstore, COALESCE(p.price_cost, 0) AS cost, "
    "COALESCE(SUM(sales.quantity), 0) AS sold, COALESCE(SUM(returns.quantity), 0) AS returned, "
    "COALESCE(SUM(invoice_returns.quantity), 0) AS invoice_returned "
    "FROM products2 p "
    "LEFT JOIN (SELECT product_id, SUM(product_quantity) AS quantity FROM saledprod "
    "GROUP BY product_id) sales "
    "ON sales.product_id = p.product_id "
    "LEFT JOIN (SELECT product_id, SUM(product_quantity) AS quantity FROM retprod2 "
    "GROUP BY product_id) returns "
    "ON returns.product_id = p.product_id "
    "LEFT JOIN (SELECT l.product_id, SUM(l.product_quantity) AS quantity FROM retprod2 l "
    "JOIN freturn h ON h.fr_id = l.fr_id WHERE h.f_id <> 0 GROUP BY l.product_id) invoice_returns "
    "ON invoice_returns.product_id = p.product_id "
    "WHERE p.product_price IS NOT NULL AND p.product_quantity IS NOT NULL AND p.price_cost IS NOT NULL "
    "GROUP BY p.product_id ORDER BY p.product_id");

QSharedPointer<const QStringList> resultKeys()
{
    static const auto keys = QSharedPointer<const QStringList>::create(
        QStringList{QStringLiteral("totbia"), QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("quntinstore"),
                    QStringLiteral("quntbuy"), QStringLiteral("quntreturn"), QStringLiteral("totqunt"),
                    QStringLiteral("cost"), QStringLiteral("totalcost")});
    return keys;
}

} // namespace

double safeToDouble(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double x = value.toString().trimmed().toDouble(&ok);
        return ok ? x : 0.0;
    }
    default:
        return 0.0;
    }
}

qint64 safeToInt(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return value.toLongLong();
    case QMetaType::Double: {
        const double x = std::trunc(value.toDouble());
        if (!std::isfinite(x) || std::abs(x) >= 9.2e18)
            return 0;
        return qint64(x);
    }
    case QMetaType::QString: {
        bool ok = false;
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    default:
        return 0;
    }
}

Result<Rows> optimizedInventoryReport(SqlDb& db)
{
    auto read = db.readData(inventorySql);
    if (!read)
        return read.failure();
    const auto keys = resultKeys();
    Rows out;
    out.reserve(read.value().size());
    for (const Row& r : read.value()) {
        const double stock = safeToDouble(r.value(QStringLiteral("quntinstore")));
        const double cost = safeToDouble(r.value(QStringLiteral("cost")));
        const double sold = safeToDouble(r.value(QStringLiteral("sold"))) +
                            safeToDouble(r.value(QStringLiteral("invoice_returned")));
        const QVariant name = r.value(QStringLiteral("name"));
        out.append(Row(keys, {0.0, safeToInt(r.value(QStringLiteral("id"))),
                              name.isNull() ? QString() : name.toString(), stock, sold,
                              safeToDouble(r.value(QStringLiteral("returned"))), stock + sold, cost, stock * cost}));
    }
    return out;
}

} // namespace catalogue
