#pragma once

#include "base/result.h"

#include <QDate>

class SqlDb;

// Changes of stock made outside sales and purchases, with their journal
// (`addtomagaza`).
namespace catalogue {

// The kind a journal row records (`addtomagaza.state`).
enum class StockChange {
    Manual = 0,   // the product list's quick dialog, the edit form
    Opening = 1,  // the opening quantity of a new product
    WriteOff = -1 // damaged goods (a negative change)
};

// Writes one journal row of a change already applied to the stock, at 3
// decimals as stored stock is; the caller runs it in the unit of work of
// that change.
Status journalStockChange(SqlDb& db, qint64 productId, double change, StockChange kind, const QDate& day);

// Adds `delta` cut to 3 decimals to a product's stock in one unit of work,
// by a relative update that stores the sum at 3 decimals without binary
// noise (so changes posted by another workstation meanwhile are kept), and
// journals that cut delta on `day` when it is not 0. Gives the new stock; a
// product that no longer exists is a failure.
Result<double> changeStock(SqlDb& db, qint64 productId, double delta, StockChange kind, const QDate& day);

// Puts `quantity` (cut to 3 decimals; below 0 takes it out) back into the
// stock of a product that keeps stock, by a relative update that leaves an
// unset stock unset: a return, its undoing, a cancelled sale and a purchase
// returned move the stock here, with no journal row. A service, or a product
// whose record is gone, keeps no stock and is left as it is.
Status restock(SqlDb& db, qint64 productId, double quantity);

} // namespace catalogue
