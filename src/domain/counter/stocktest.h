#pragma once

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

} // namespace counter
