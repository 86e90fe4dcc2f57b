#pragma once

class QWidget;
class Shop;
class SqlDb;
struct Failure;

namespace counter {
struct ShopState;
}

// The quick edits of a cart line from the cart table: the quantity dialog
// (which may offer to open packs) and the price dialog.
namespace cartactions {

void editQuantity(Shop& shop, int row);
void editPrice(Shop& shop, int row);

// A posting refused because a product of the cart no longer exists
// ("productGone"): shows why and offers to take such lines out of the cart.
// Gives true when lines went (the caller shows the cart again).
bool offerRemovingGoneProducts(QWidget* parent, SqlDb& db, counter::ShopState& state, const Failure& failure);

} // namespace cartactions
