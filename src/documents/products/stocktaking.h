#pragma once

#include "base/arabicwords.h"
#include "base/result.h"
#include "documents/engine/document.h"
#include "documents/products/productframe.h"
#include "domain/catalogue/stocktaking.h"

// The stocktaking sheet: every product with its stock, the quantities sold
// and returned, the quantity the shop had (stock + sold - returned), the
// unit cost and the stock value at cost, on A4 pages of 30 products, each
// page with the head and closed by the value of the products up to it, in
// figures and in Arabic words.
namespace productdocs {

inline constexpr int stocktakingRowsPerPage = 30;

// The lines of the stocktaking query (catalogue::optimizedInventoryReport).
// The running value starts at `startTotal`. Without lines, one page with
// the empty table and a value of 0.
Result<doc::Document> stocktaking(const catalogue::StocktakingLines& rows, const DocumentHead& head,
                                  const reports::CurrencyWords& words, double startTotal = 0.0);

} // namespace productdocs

namespace magazapdfs {

// The sheet written to "tsst.pdf" in the documents folder, replacing an
// earlier one; gives its path. The currency words are read from the
// settings row into `unit` and `subunit` first, whatever they held.
Result<QString> tsst(arabicwords::Unit& unit, arabicwords::Unit& subunit, const catalogue::StocktakingLines& rows,
                     const QString& date, const QString& time, const QString& logo, double startTotal = 0.0);

} // namespace magazapdfs
