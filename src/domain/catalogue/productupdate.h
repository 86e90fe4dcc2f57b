#pragma once

#include "base/result.h"
#include "domain/catalogue/productrecord.h"

#include <QDate>

class SqlDb;

// The edit form's write of a stored product.
namespace catalogue {

struct ProductChange {
    // The columns to write; `product_quantity` is the stock as typed and
    // `journal` is not used.
    NewProduct values;
    // The stock the form showed when it opened, and that day.
    double openingQuantity = 0;
    QDate journalDay;
};

// Writes the change in one unit of work: the barcode is tested again (the
// product's own rows left out, `barcodeInUseKey`); the row is updated
// (`state`, `isfav`, `visibl` and `Bayn` untouched); a new main barcode gets
// its `Barcode` row, the former one keeping its own; the stock moves by what
// the user typed on top of what the form showed (the typed stock cut to 3
// decimals, less the opening stock) from the stock stored now, so that sales
// posted meanwhile by another workstation stay counted, and the sum is cut
// to 3 decimals; a service keeps none. A change that is not 0 is journalled
// (`state` 0) on the day the form opened. A product deleted meanwhile is a
// failure (`productNotFound`) and nothing is written.
Status updateProduct(SqlDb& db, qint64 productId, const ProductChange& change);

} // namespace catalogue
