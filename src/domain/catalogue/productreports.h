#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

class SqlDb;

// The product rows of the product documents (the product list's report
// menu and the home screen's alert bell), each selection in one statement,
// in table order, read by column straight into the report's own rows.
namespace catalogue {

enum class ProductSelection {
    All,        // every product, frozen and hidden ones included
    OutOfStock, // `product_quantity` 0 or below (services included)
    Available,  // `product_quantity` above 0
    Frozen,     // `state` 1
    Expired,    // an expiry date on or before the day (expiredOn)
};

// One product of a report: the columns its documents print, each as stored
// (none, an integer, a real or a text), so that a document writes each as
// its kind says.
struct ProductLine {
    QVariant barcode;  // `product_brc`
    QVariant name;     // `product_name`
    QVariant unit;     // `price_unit`
    QVariant price;    // `product_price`
    QVariant price2;   // `product_price2`
    QVariant price3;   // `product_price3`
    QVariant cost;     // `price_cost`
    QVariant quantity; // `product_quantity`
    QVariant expiry;   // `Date_lim`
    // The tax of the first sale price (its rate over 100, not rounded; 0
    // without a tax or when the rate is gone) in the tax-inclusive report;
    // none in the others.
    QVariant tax;
};
using ProductLines = QList<ProductLine>;

} // namespace catalogue

// Moved as its bytes are, so that a long report grows by copying memory.
Q_DECLARE_TYPEINFO(catalogue::ProductLine, Q_RELOCATABLE_TYPE);

namespace catalogue {

// The rows of a selection; `today` serves the expired one.
Result<ProductLines> productRows(SqlDb& db, ProductSelection selection, const QDate& today);

// Whether a stored expiry date has come: "null" (no expiry) never, a date
// of three parts split at "-" (a one-digit month or day padded) when it is
// not after `today` (a product that expires today is expired). A text that
// is no such date never.
bool expiredOn(const QString& dateLim, const QDate& today);

// The products at or below their reorder limit (a limit of 0 is none), as
// the low-stock document reads them: `id` (`product_brc`), `name`, `Qun`
// (stock) and `Qlim` (limit).
Result<Rows> lowStockRows(SqlDb& db);

// The figures the documents print under their tables, each summed from 0
// over the rows; a value a row lacks (none, or a text) counts 0.
struct ProductTotals {
    double quantity = 0.0; // `product_quantity`
    double price = 0.0;    // the price column
    double value = 0.0;    // the price column times `product_quantity`
};

// The price column of a report: a sale price, the cost, or the first sale
// price with its tax.
enum class PriceColumn { Price1, Price2, Price3, Cost, Price1WithTax };

// The price of a line in that column, as stored (the first sale price for
// the tax-inclusive column, whose `tax` adds to it).
const QVariant& priceOf(const ProductLine& line, PriceColumn price);

// Adds one line to the totals over the price column.
void addTo(ProductTotals& totals, const ProductLine& line, PriceColumn price);
ProductTotals totalsOf(const ProductLines& lines, PriceColumn price);

// A report's rows and the totals its document prints under them.
struct ProductReport {
    ProductLines rows;
    ProductTotals totals;
};

// The rows of a selection and their totals over the price column, summed
// while the one statement is read, so that the figures are those of exactly
// the rows given, whatever another workstation writes meanwhile. With the
// tax-inclusive column each row carries its `tax`.
Result<ProductReport> productReport(SqlDb& db, ProductSelection selection, PriceColumn price, const QDate& today);

} // namespace catalogue
