#pragma once

#include "base/result.h"
#include "documents/engine/document.h"
#include "documents/products/productframe.h"
#include "domain/catalogue/lastpurchases.h"
#include "domain/catalogue/productreports.h"

#include <QList>

// The A4 price lists of the product list's report menu. Each takes the
// product lines (catalogue::productReport) and totals its caller worked out; the documents add nothing up
// themselves. Prices print as money text, quantities as plain number text,
// totals at the shop's places without grouping (quantities as plain number
// text rounded at their three). A kind that the document does not know fails.
namespace productdocs {

// The three figures of a totals row, as the caller summed them.
struct ListTotals {
    double prices = 0.0;   // the price column
    double quantity = 0.0; // the stock
    double value = 0.0;    // price times stock
};

// One sale price: kinds 1 to 3 with stock and line value (prices 1, 2, 3),
// 4 to 6 the same prices without them.
Result<doc::Document> atSalePrice(int kind, const catalogue::ProductLines& rows, const DocumentHead& head, const ListTotals& totals);

// The three sale prices side by side (kind 10), and the purchase price
// after them (kind 11); no totals.
Result<doc::Document> salePrices(int kind, const catalogue::ProductLines& rows, const DocumentHead& head);

// The first sale price plus each line's `tax`, with stock and line value.
Result<doc::Document> withTax(const catalogue::ProductLines& rows, const DocumentHead& head, const ListTotals& totals);

// The purchase price (cost), with stock and line value.
Result<doc::Document> atCost(const catalogue::ProductLines& rows, const DocumentHead& head, const ListTotals& totals);

// Every product with its expiry date (kind 1), the products out of stock at
// the first sale price (kind 2) or at cost (kind 3); the total is the stock.
Result<doc::Document> stockList(int kind, const catalogue::ProductLines& rows, const DocumentHead& head, double total);

// The last purchases of each product (catalogue::lastPurchasePrices), each
// group on pages of its own under its heading; without any group, the
// heading alone.
Result<doc::Document> lastPurchases(const QList<catalogue::PurchasePrices>& groups, const DocumentHead& head);

} // namespace productdocs
