#pragma once

#include "base/result.h"
#include "domain/purchases/purchaseinput.h"
#include "domain/purchases/records.h"

#include <QList>

class SqlDb;

// The line step of a purchase: the basket lines become rows of `buyprod`,
// the stock of each product bought rises, and each product takes the
// line's name, cost and three sale prices (the later line of a product
// wins; costs are not averaged). Services keep no stock and are not
// changed. Quantities are cut toward zero to 3 decimals.
namespace purchases {

// The checks that need no data: a basket with lines, each of a quantity
// above 0 at 3 decimals ("saleQuantityInvalid") that can be kept
// (posting::checkQuantity), a cost and three prices of at least 0 that can
// be kept (posting::checkPrice), and a line amount that can be kept.
Status checkLines(int places, const QList<BasketLine>& lines);

// Writes the lines of invoice `invoiceId` in one unit of work (joining the
// caller's). An invoice posted again passes its saved lines: each product's
// stock then moves once by the new quantity less the saved one, and a
// saved product no new line holds gives its quantity back. A product that
// no longer exists refuses the whole posting ("productGone").
Status writeLines(SqlDb& db, qint64 invoiceId, const QList<BasketLine>& lines, const QList<StoredPurchaseLine>& saved);

// The lines of purchase order `orderId` in `bonlist2`, in one unit of work;
// an order takes no stock and changes no product.
Status writeOrderLines(SqlDb& db, qint64 orderId, const QList<BasketLine>& lines);

} // namespace purchases
