#include "domain/catalogue/stocktaking.h"

#include "data/sqldb.h"


#include <cmath>

namespace catalogue {
namespace {

// The sums of each product read from the start-time indexes on the line
// tables, which hold the product, the quantity (and the return's number):
// one seek per product into each, no line visited twice and nothing
// gathered before the first product comes.
const QString inventorySql = QStringLiteral(
    "SELECT p.product_id, p.product_name, COALESCE(p.product_quantity, 0), COALESCE(p.price_cost, 0), "
    "COALESCE((SELECT SUM(s.product_quantity) FROM saledprod s WHERE s.product_id = p.product_id), 0), "
    "COALESCE((SELECT SUM(r.product_quantity) FROM retprod2 r WHERE r.product_id = p.product_id), 0), "
    "COALESCE((SELECT SUM(l.product_quantity) FROM retprod2 l JOIN freturn h ON h.fr_id = l.fr_id "
    "WHERE l.product_id = p.product_id AND h.f_id <> 0), 0) "
    "FROM products2 p "
    "WHERE p.product_price IS NOT NULL AND p.product_quantity IS NOT NULL AND p.price_cost IS NOT NULL "
    "ORDER BY p.product_id");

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

Result<StocktakingLines> optimizedInventoryReport(SqlDb& db)
{
    // Read by type, without a QVariant a cell: the product number is the
    // table's key, always a whole number; a quantity or cost stored as a
    // text reads as that text's number (0 for none), as safeToDouble does.
    return db.readInto<StocktakingLine>(inventorySql, {}, [](const sqliteraw::Cells& c) {
        StocktakingLine l;
        l.id = c.integer(0);
        l.name = c.text(1);
        l.quntinstore = c.real(2);
        l.cost = c.real(3);
        l.quntbuy = c.real(4) + c.real(6);
        l.quntreturn = c.real(5);
        l.totqunt = l.quntinstore + l.quntbuy;
        l.totalcost = l.quntinstore * l.cost;
        return l;
    });
}

} // namespace catalogue
