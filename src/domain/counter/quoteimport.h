#pragma once

#include "base/result.h"

#include <QStringList>

class SqlDb;

// A saved price quote (`bonc`, lines `bonlist`) put into the counter's cart,
// to be paid as any cart. The quote itself stays as it is, and so does the
// client chosen at the counter: the quote's own client is not taken over.
namespace counter {

struct ShopState;

struct QuoteImport {
    int lines = 0;             // quote lines put into the cart
    // Names of the quote's products that the catalogue no longer holds; when
    // there is one, nothing was imported.
    QStringList goneProducts;
};

// Adds each line of quote `quoteId`, in the quote's order, as a scan of the
// product would add it (priced by the client's mode, merged into the
// product's line or put on a new line at the top by `duplicateLines`), but
// without any stock test; the line then takes the quote's unit price, with
// the tax of one piece worked out again at that price, and its quantity
// grows by the quote's quantity. `cartProductIds` follows the cart as the
// other add paths keep it. A quote without lines changes nothing. A read
// that fails leaves the cart as it was.
Result<QuoteImport> importQuote(SqlDb& db, ShopState& state, qint64 quoteId);

} // namespace counter
