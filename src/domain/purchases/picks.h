#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QString>

#include <optional>

class SqlDb;

// The ways a product reaches the purchase basket besides the quick
// creation: the barcode reader and the search field's Enter (by any of the
// product's barcodes, whatever its state), the search field's drop-down
// (by the row's product), and the all-products list and the panel's tiles
// (by the row's main barcode). Each ends in readData; they differ in how
// they keep `basketProductIds`.
namespace purchases {

struct NewBuyScreenState;

// A scanned or typed code: read as a whole number (a code typed on a
// French keyboard layout through its digit keys; an unreadable code is 0),
// found in `Barcode` first, then as a main barcode. The product's id is
// appended to `basketProductIds` and its line put into the basket. Gives
// whether a line was added (false for a code no product carries, or a
// product no longer kept).
Result<bool> handleBarcodeScan(SqlDb& db, NewBuyScreenState& state, const QString& code);

// The rows of the toolbar search read so far, and whether there are more.
struct NameSearch {
    QString text;
    Rows rows;
    bool complete = true;
};

// The toolbar search: the active, visible products whose name contains the
// text, whatever their stock; none for an empty text, without a query. The
// first rows come at once; however many match, each is reached by reading
// on (moreSearchResults) as the list scrolls.
Result<NameSearch> getprouducttable(SqlDb& db, const QString& text);
// The next rows of the search; nothing once it is complete.
Status moreSearchResults(SqlDb& db, NameSearch& search);

// The texts of one row of the drop-down: the name (or "Unknown") followed
// directly by the unit in brackets unless the unit is empty or one blank,
// the stock as a quantity and the cost as money at `places` decimals, both
// in the current language's form (0 when absent).
struct SearchRowTexts {
    QString name;
    QString quantity;
    QString cost;
};
SearchRowTexts searchRowTexts(const Row& product, int places);

// A row of the drop-down tapped: its product added, its id recorded
// unless it is there already (always with `newLinePerAdd`).
Result<bool> addSearchResult(SqlDb& db, NewBuyScreenState& state, qint64 productId);

// The all-products list for a name (every name for an empty text), every
// active, visible product whatever its stock, into `allProducts`.
Status listprod(SqlDb& db, NewBuyScreenState& state, const QString& text);

// A row of the all-products list or a tile of the panel (PrdID): the first
// active, visible product with that main barcode is added and its id
// recorded unless it is there already (always with `newLinePerAdd`). Gives
// the id, none when no such product is left.
Result<std::optional<qint64>> PrdID(SqlDb& db, NewBuyScreenState& state, qint64 mainBarcode);

} // namespace purchases
