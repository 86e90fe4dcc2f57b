#pragma once

#include "base/result.h"
#include "domain/purchases/basketline.h"

#include <QList>
#include <QString>

class SqlDb;

// The purchase basket: the one add of a product, the totals of the footer,
// the line edits of the table and the resets of the screen.
namespace purchases {

struct NewBuyScreenState;

// Puts a product's new line into the basket. With `newLinePerAdd` every
// line goes on top; otherwise a product that already has a line gets 1.0
// more on its first line and any other product a new line at the bottom.
// `basketProductIds` is the caller's.
void putLine(NewBuyScreenState& state, const BasketLine& line);

// Reads product `productId` with every column and puts its line into the
// basket (readData). Gives false, adding nothing, when no product has
// that id.
Result<bool> readData(SqlDb& db, NewBuyScreenState& state, qint64 productId);

// The basket total: the sum of every line's cost times quantity, each
// product cut toward zero to `places` decimals (the cut drops real extra
// digits, never the binary noise of the product: 0.29 x 100 counts 29).
// Also stored in `total`.
double calctotal(NewBuyScreenState& state, int places);
// The number of distinct products of the lines.
int productCount(const QList<BasketLine>& basket);
// The sum of the lines' quantities, at their three decimals.
double pieceCount(const QList<BasketLine>& basket);

// The delete cell of row `index`: with `newLinePerAdd` that line and the
// id at the same position of `basketProductIds`; otherwise every line of
// its product and every entry of it in `basketProductIds`.
void deleteLineAt(NewBuyScreenState& state, int index);
// The delete of the purchase-line dialog: every line of the product and
// every entry of it, whatever `newLinePerAdd` says.
void deleteProduct(NewBuyScreenState& state, qint64 productId);

// The quantity typed in the quantity dialog, as the line keeps it: the
// text's number (0 when it is none) cut toward zero to 3 decimals, as every
// quantity is, whatever the decimals of money.
double typedQuantity(const QString& text);

// One more than the largest `factb_id` (1 with no purchase) into
// `invoiceNumber`; gives it (getLastFactId).
Result<qint64> getLastFactId(SqlDb& db, NewBuyScreenState& state);

// The clear cell: an empty basket, edit mode off and the next number; the
// supplier, the date and return mode stay. A number that cannot be read
// keeps the one shown.
Status clearList(SqlDb& db, NewBuyScreenState& state);

// The reset for a new purchase (awa, run 300 ms after it is asked for):
// no supplier, an empty basket, edit and return mode off, no total and no
// rest, the paid field "0" at `places` decimals, an empty supplier field
// and the next number. The date and time stay.
Status awa(SqlDb& db, NewBuyScreenState& state, int places);

} // namespace purchases
