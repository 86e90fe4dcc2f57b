#pragma once

class Shop;

// The quick edits of a cart line from the cart table: the quantity dialog
// (which may offer to open packs) and the price dialog.
namespace cartactions {

void editQuantity(Shop& shop, int row);
void editPrice(Shop& shop, int row);

} // namespace cartactions
