#pragma once

class Shop;

// The counter's three checkout keys and their buttons: F7 pays the cart,
// F1 posts it at once as a cash sale, F2 does the same and offers to print.
// This is the one place that wires them to the checkout.
namespace checkoutkeys {

void pay(Shop& shop);              // F7, the Pay button
void fastSale(Shop& shop);         // F1
void fastSaleAndPrint(Shop& shop); // F2

} // namespace checkoutkeys
