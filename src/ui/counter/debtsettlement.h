#pragma once

#include <QSize>

class Shop;

// F5 and the app bar's "pay off client debts": a client hands over money
// against what it owes, from the counter. The client is found by name with
// its balance; a client that owes opens the payment form, whose posting
// writes the receipt voucher, pays the open credit invoices oldest first,
// puts the rest on the balance and takes cash into the box; then the
// receipt can be printed on the roll or on A4.
namespace debtsettlement {

// `_ShopState.tasdidamil`: empties the counter's client field and its
// suggestions, tests the right, and opens the client picker; returns at
// once. `cashBoxOn`: the switch `isOn` as the counter last read it.
void tasdidamil(Shop& shop, const QSize& screenSize, bool cashBoxOn);

} // namespace debtsettlement
