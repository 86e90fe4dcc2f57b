#pragma once

#include "base/result.h"
#include "data/row.h"
#include "documents/engine/document.h"
#include "documents/products/productframe.h"

// The three A4 documents of the state of the stock: products near running
// out, expired or frozen products, and the products in store with their
// value. Rows are printed in the order given, numbered from 1.
namespace productdocs {

// Products at or below their reorder limit: rows of `id` (the barcode),
// `name`, `Qun` (stock) and `Qlim` (limit), under the store name.
Result<doc::Document> lowStock(const Rows& rows, const DocumentHead& head);

// Product lines with their expiry date and stock: kind 0 titled as the
// expired products, any other kind as the frozen ones.
Result<doc::Document> expiredOrFrozen(int kind, const catalogue::ProductLines& rows, const DocumentHead& head);

// The caller's totals of the products in store, printed as given (rounded
// at the shop's places, the quantity at its three).
struct AvailableTotals {
    double quantity = 0.0;
    double prices = 0.0;
    double value = 0.0;
};

// Product lines with their sale price, stock and line value, and the
// totals row.
Result<doc::Document> available(const catalogue::ProductLines& rows, const DocumentHead& head,
                                const AvailableTotals& totals);

// The clients late in paying, under the store name: rows of `name`,
// `total`, `paye` and `rest` (numbers), then the sums of the three.
Result<doc::Document> latePayers(const Rows& rows, const DocumentHead& head);

} // namespace productdocs
