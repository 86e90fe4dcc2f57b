#pragma once

#include "base/result.h"
#include "data/row.h"
#include "domain/counter/productpages.h"

#include <QString>

class SqlDb;

// The product search of the counter: names that contain the typed text,
// for the drop-down under the search field, and the add of a row chosen in
// it.
namespace counter {

struct ShopState;
struct ScanResult;

// The most rows one search gives. Every keystroke runs a search, so it
// reads no more than the drop-down can show.
inline constexpr int searchLimit = 50;

// The active, visible products whose name contains `text` (with stock, or a
// service, while only products in stock are offered), at most searchLimit of
// them; none for an empty text, without a query.
Result<Rows> getprouducttable(SqlDb& db, const ShopState& state, const QString& text);
// The same by a stock filter of the caller's: the purchase screen offers
// products whatever their stock, and reads its list on from `offset` as it
// scrolls (the same text finds its rows in the same order each time).
Result<Rows> getprouducttable(SqlDb& db, StockFilter stock, const QString& text, int offset = 0);

// The texts of one row of the drop-down: the name followed directly by the
// unit in brackets ("Unknown" without a name; a unit that is empty or one
// blank is added as it is), the stock as a quantity and the first sale
// price as money at `places` decimals, both in the current language's form.
struct SearchRowTexts {
    QString name;
    QString quantity;
    QString price;
};
SearchRowTexts searchRowTexts(const Row& product, int places);

// `searchResults` holds each row found as a map of its columns; the row of
// one entry.
Row searchResultRow(const QVariant& entry);

// Adds the product of a drop-down row: the stock test runs on the stock the
// row was read with; the piece is added from the product as it stands now.
// A short stock gives Short, or AskPack when a pack of it can be opened
// (any pack product, active or not); see handleBarcodeScan.
Result<ScanResult> addSearchResult(SqlDb& db, ShopState& state, const Row& product);

// The two ends of the lists' stock test. A stock found short: Short, or
// AskPack naming the pack when one more pack of the pack product (active
// or not) can be opened; a pack product that no longer exists gives Short.
Result<ScanResult> shortStock(SqlDb& db, ShopState& state, const Row& product);
// The test passed, or did not apply: one piece of the product as it stands
// now in the file.
Result<ScanResult> addCurrentPiece(SqlDb& db, ShopState& state, const Row& product);

} // namespace counter
