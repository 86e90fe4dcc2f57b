#pragma once

#include "documents/sales/counterprint.h"

class QSize;
class Shop;

// The checkout of the sales counter: the Pay dialog (F7 and the pay
// button), the fast-sale keys F1 and F2, and what follows a saved sale: the
// saved-invoice or saved-quote dialog with its printing, the credit-limit
// refusal, and the counter reset for the next sale. `cashBoxOn` is the
// workstation's switch `isOn` as the counter passes it.
namespace checkout {

// F7 (`_ShopState.haseb`): the empty-cart message for an empty cart, else
// the Pay dialog; returns once it is shown.
void haseb(Shop& shop, const QSize& screenSize, bool cashBoxOn);

// F1 "Fast sale" (`_ShopState.confirm`): posts the cart at once as a cash
// sale paid in full, empties the counter, and prints the invoice when the
// preference says so. Only while the fast sale is allowed; a press while
// one posts does nothing.
void confirm(Shop& shop, const QSize& screenSize, bool cashBoxOn);
// F2 "Confirm and print" (`_ShopState.confirmandprint`): the same posting,
// then the saved-invoice dialog, whose buttons print and reset.
void confirmandprint(Shop& shop, const QSize& screenSize, bool cashBoxOn);

// Where the counter's copies go: the invoice printer, unless another
// output has been put in its place (a printer writing a PDF file in tests).
// Gives the output used before.
counterprint::Output setOutput(counterprint::Output output);
// The output the counter's copies go to now; a reprint sends its copy there
// too.
const counterprint::Output& output();

} // namespace checkout
