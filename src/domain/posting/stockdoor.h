#pragma once

#include "base/result.h"

class Batch;
class SqlDb;

// The only writer of a product's stock (`products2`.`product_quantity`) in a
// movement, as the cash box module is of `money`: a sale, a give-back, a
// purchase, a return, a cancellation, a stock change and a pack opening all
// move it here, by one relative update that stores the sum cut toward zero to
// 3 decimals without binary noise (cut3), so that what another workstation
// changed meanwhile counts. The change is added as given: a caller that
// cuts its quantity first does so itself.
//
// Whoever writes the product's record as typed (the product form, an import)
// writes the column with the rest of the row, not here.
namespace posting {

// What a stock that was never set (NULL) becomes when it moves. The sale,
// purchase and return roads leave it unset; the catalogue's stock change and
// the pack opening count it as 0.
enum class UnsetStock { StaysUnset, CountsAsZero };

// Adds `change` to the stock of product `productId`. A product without a row
// changes nothing: gives whether one was changed.
Result<bool> moveStock(SqlDb& db, qint64 productId, double change, UnsetStock unset);

// The same update queued in a posting's batch, applied with it.
void queueStockMove(Batch& batch, qint64 productId, double change, UnsetStock unset);

} // namespace posting
