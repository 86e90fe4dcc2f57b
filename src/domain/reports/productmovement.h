#pragma once

#include "base/result.h"
#include "domain/reports/reportperiod.h"

#include <QList>
#include <QString>

#include <optional>

class SqlDb;

// The movements of one product's stock in a period: its sales and
// purchases (one row per invoice), the stock journal's changes, its sales
// and purchase return lines, and the sale or purchase of a wholly returned
// invoice put back (its own lines left the tables with the return).
namespace reportdata {

struct ProductMovement {
    qint64 fact = 0;   // the invoice or return number, 0 for a journal row
    double add = 0;    // into stock
    double n9s = 0;    // out of stock
    QString date;
    QString type;      // "fact", "factb", "add product", "itlaf", "add from magaza", "return fact", "return factb"
    std::optional<QString> client_name; // sales and purchases: the party's name, empty without one
    QString src;       // the source of the row: "salesResults", ..., "linkedReturns1"
};

// One statement of six sources, in order of date; on one date sales come
// before purchases, then the journal, sales returns, purchase returns and
// the put-back invoices (sales before purchases). A put-back invoice is
// dated and filtered on its own date, not the return's.
Result<QList<ProductMovement>> getProductMovements(SqlDb& db, qint64 productId, const Period& period);

} // namespace reportdata
