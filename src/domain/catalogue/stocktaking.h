#pragma once

#include "base/result.h"

#include <QList>
#include <QString>
#include <QVariant>

class SqlDb;

// The stocktaking sheet's rows, read by the product list's report menu and
// by the report centre: one row per product whose sale price, stock and
// cost are set, in product id order, from one statement whatever the size
// of the catalogue and of the sale and return lines.
namespace catalogue {

// The conversions applied to every value the statement gives: none is 0, a
// number its value (cut toward zero for an integer), a text its parsed
// value or 0 when it does not parse, anything else 0.
double safeToDouble(const QVariant& value);
qint64 safeToInt(const QVariant& value);

// One product of the sheet.
struct StocktakingLine {
    double totbia = 0.0;      // always 0
    qint64 id = 0;            // `product_id`
    QString name;             // the empty text for none
    double quntinstore = 0.0; // the stock
    double quntbuy = 0.0;
    double quntreturn = 0.0;
    double totqunt = 0.0;     // stock + `quntbuy`
    double cost = 0.0;        // `price_cost`
    double totalcost = 0.0;   // stock x cost
};
using StocktakingLines = QList<StocktakingLine>;

} // namespace catalogue

// Moved as its bytes are, so that a long sheet grows by copying memory.
Q_DECLARE_TYPEINFO(catalogue::StocktakingLine, Q_RELOCATABLE_TYPE);

namespace catalogue {

// The lines of the sheet, read straight from the one statement.
//
// `quntbuy` is what the sale lines hold plus the lines of whole-invoice
// returns (a `freturn` with an invoice, `f_id` not 0), whose sale lines
// left `saledprod` when the invoice came back; a basket return takes no
// sale line away and adds nothing. `quntreturn` counts every return line,
// one without its header too. So stock + `quntbuy` - `quntreturn` is the
// quantity the shop had before these sales and returns, for both kinds of
// return. A failed read is given to the caller, never an empty sheet.
Result<StocktakingLines> optimizedInventoryReport(SqlDb& db);

} // namespace catalogue
