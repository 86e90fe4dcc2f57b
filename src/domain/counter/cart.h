#pragma once

#include "base/result.h"
#include "data/row.h"
#include "domain/sales/cartline.h"

#include <QList>

#include <optional>

class SqlDb;

// The counter's cart: lines made from product rows, merged or kept apart.
namespace counter {

struct ShopState;

// The summed quantity of the cart lines of a product; 0 when there is none.
double getProductById(qint64 productId, const QList<CartLine>& lines);

// Puts a new line into the cart. With `duplicateLines` every line goes on
// top as it is; otherwise a product already in the cart gets one more on
// its first line (its price, tax and discount stay) and a new product is
// appended.
void putLine(QList<CartLine>& lines, const CartLine& line, bool duplicateLines);

// The product id of the first product whose main barcode is `mainBarcode`,
// recorded in `cartProductIds` unless it is there already (always with
// `duplicateLines`). A barcode no product carries is a failure.
Result<qint64> PrdID2(SqlDb& db, ShopState& state, qint64 mainBarcode);
// Records a product put in the cart in `cartProductIds`, as PrdID2 does.
void noteCartProduct(ShopState& state, qint64 productId);

// Adds one piece of a product to the cart, priced by the client's mode and
// the screen's level, with the tax of one piece at that price. Gives false,
// adding nothing, when the product's price is absent under that mode; a
// product id without a row is a failure.
Result<bool> readDataaa(SqlDb& db, ShopState& state, qint64 productId);
// The same for a product row the caller has just read.
Result<bool> addProductRow(SqlDb& db, ShopState& state, const Row& product);
// The same at the unit price the caller worked out (none: nothing added).
Result<bool> addPricedRow(SqlDb& db, ShopState& state, const Row& product, std::optional<double> price);

} // namespace counter
