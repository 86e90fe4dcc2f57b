#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QDate>
#include <QString>

class SqlDb;

// The product rows of the product documents (the product list's report
// menu and the home screen's alert bell), each selection in one query, in
// table order. Rows are whole `products2` rows unless said otherwise.
namespace catalogue {

enum class ProductSelection {
    All,        // every product, frozen and hidden ones included
    OutOfStock, // `product_quantity` 0 or below (services included)
    Available,  // `product_quantity` above 0
    Frozen,     // `state` 1
    Expired,    // an expiry date on or before the day (expiredOn)
};

// The rows of a selection; `today` serves the expired one.
Result<Rows> productRows(SqlDb& db, ProductSelection selection, const QDate& today);

// Whether a stored expiry date has come: "null" (no expiry) never, a date
// of three parts split at "-" (a one-digit month or day padded) when it is
// not after `today` (a product that expires today is expired). A text that
// is no such date never.
bool expiredOn(const QString& dateLim, const QDate& today);

// The products at or below their reorder limit (a limit of 0 is none), as
// the low-stock document reads them: `id` (`product_brc`), `name`, `Qun`
// (stock) and `Qlim` (limit).
Result<Rows> lowStockRows(SqlDb& db);

// Every product with `tax` added: its first sale price times the rate of
// its tax, over 100, not rounded; 0 without a tax or when the tax is no
// longer in `taxes`.
Result<Rows> rowsWithTax(SqlDb& db);

// The figures the documents print under their tables, each summed from 0
// over the rows; a value a row lacks counts 0.
struct ProductTotals {
    double quantity = 0.0; // `product_quantity`
    double price = 0.0;    // the price column
    double value = 0.0;    // the price column times `product_quantity`
};

// The totals with the price column `priceKey`; with `addedKey` (the tax)
// the price column is the sum of both.
ProductTotals totalsOf(const Rows& rows, const QString& priceKey, const QString& addedKey = QString());

// The price column of a report: a sale price, the cost, or the first sale
// price with its tax (each row then carries `tax` as rowsWithTax gives it).
enum class PriceColumn { Price1, Price2, Price3, Cost, Price1WithTax };

// The key of the column's price in the rows (`product_price` ...); the
// first sale price for the tax-inclusive column, whose `tax` adds to it.
QString priceKey(PriceColumn price);

// A report's rows and the totals its document prints under them.
struct ProductReport {
    Rows rows;
    ProductTotals totals;
};

// The rows of a selection and their totals over the price column, read by
// one statement so that the figures are those of exactly the rows given,
// whatever another workstation writes meanwhile. The totals are sums of
// the statement over the same condition (a value a row lacks counts 0);
// the expired products, told apart by their padded date here, are summed
// here as well.
Result<ProductReport> productReport(SqlDb& db, ProductSelection selection, PriceColumn price, const QDate& today);

} // namespace catalogue
