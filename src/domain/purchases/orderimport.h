#pragma once

#include "base/result.h"

#include <QtGlobal>

class SqlDb;

namespace purchases {

struct NewBuyScreenState;

// Imports the lines of purchase order `orderId` into the basket: each
// product is added through the one add (readData) and the line that
// received it takes the order's quantity; the product ids added replace
// `basketProductIds`. The lines come from the product's current record;
// only the quantity comes from the order, whose supplier, date and rows
// stay as they are. A product deleted since is skipped. Gives false, the
// basket unchanged, when the order has no line (none of that number).
Result<bool> importOrder(SqlDb& db, NewBuyScreenState& state, qint64 orderId);

} // namespace purchases
