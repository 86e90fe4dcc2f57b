#pragma once

#include "base/result.h"

#include <QString>

// The test every way of adding a product to the cart runs while the shop
// refuses to sell beyond stock.
namespace counter {

struct ShopState;

// Whether the test applies: sales beyond stock are refused (`ison2`), the
// counter is not taking a return, and the product is not a service.
bool stockTestApplies(const ShopState& state, const QString& priceUnit);

// The product's quantity on the invoice under edit (0 outside edit mode):
// it is the customer's already, so it counts as available.
double savedQuantity(const ShopState& state, qint64 productId);

// Whether one more piece may go into the cart: the stock, plus what the
// invoice under edit holds, less what the cart holds, is above 0. Any
// positive remainder counts, also one below a whole piece.
bool piecesAvailable(double stock, double saved, double inCart);

// Whether one more pack may be opened: the pack has stock left beyond the
// packs already in the cart, and holds pieces.
bool packCanOpen(double packStock, double packsInCart, double piecesPerPack);

// A new quantity typed for one cart line, with what decides whether it is
// within the stock or needs packs opened. Other lines of the same product
// (a shop that lists each scan on its own line) count with the new
// quantity: together they must not go beyond the stock.
struct LineQuantityChange {
    double typed = 0;        // the line's new quantity
    double lineQuantity = 0; // the line's quantity before the change
    double cartQuantity = 0; // the product over the whole cart, the line's old quantity included
    double stock = 0;        // the product's stock as stored now
    double unitsPerPack = 0; // pieces in one pack (0 when not sold from a pack)
    double packUnits = 0;    // the pieces of every pack in stock

    double otherLines() const { return cartQuantity - lineQuantity; }
};

// The packs to open before the change can be made; 0 when no opening
// applies: the product is not sold from a pack, the cart stays within the
// stock, or the packs in stock cannot cover what is missing (the stock test
// then decides). The count is the whole number of packs that covers the
// units beyond the stock, counted as |T - n| - (S - T) (T the cart's
// quantity, n the typed one, S the stock) and never fewer than the other
// lines with the new quantity need.
Result<qint64> packsToOpen(const LineQuantityChange& change);

// Whether the change goes beyond what may be sold: the other lines and the
// new quantity above the stock plus `saved` (what the invoice under edit
// already holds of the product). Equal passes.
bool beyondStock(const LineQuantityChange& change, double saved);

} // namespace counter
