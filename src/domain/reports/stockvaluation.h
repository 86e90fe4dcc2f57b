#pragma once

#include "base/result.h"
#include "domain/reports/reportperiod.h"

#include <QList>
#include <QString>

#include <optional>

class SqlDb;

// Two stock reports of every product now, each counting the quantities
// sold and returned its own way:
// - the valuation at cost (`jrd`): the products whose selling price, stock
//   and cost are all numbers; sold = every sale line of the product,
//   returned = its sales-return lines of `type` 0;
// - one category's inventory: the category's products whatever their
//   values (a value that is no number counts 0), sold and returned over
//   all time the same way.
// Neither is the stocktaking sheet's count (catalogue::optimizedInventoryReport)
// nor the period count of the inventory by category (stockreports.h).
// Each is one statement, the quantities summed per product in SQL.
namespace reportdata {

// A product of either report.
struct StockRow {
    QString calsse;         // its category as stored (the one-category report)
    double totbia = 0;      // stock x selling price (the valuation)
    qint64 id = 0;
    QString name;           // with its unit in "[...]" unless the unit is " "
    double quntinstore = 0; // in stock now
    double quntbuy = 0;     // sold
    double quntreturn = 0;  // returned by clients
    double totqunt = 0;     // in stock + sold - returned
    double cost = 0;        // unit cost
    double totalcost = 0;   // in stock x unit cost
};

} // namespace reportdata

// Moved as its bytes are when a long list grows: its members are.
Q_DECLARE_TYPEINFO(reportdata::StockRow, Q_RELOCATABLE_TYPE);

namespace reportdata {

struct StockRows {
    QList<StockRow> rows; // in product order
    double totalCost = 0; // the sum of `totalcost`
};

// The stock at cost with a row per counted product.
Result<StockRows> jrd(SqlDb& db);

// The products of one category, none for those without one (none, the
// empty text or catalogue::noCategory). The category is bound, never part
// of the statement.
Result<StockRows> gettclassmagaza(SqlDb& db, const std::optional<QString>& category);

} // namespace reportdata
