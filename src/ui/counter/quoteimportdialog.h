#pragma once

class Shop;

// The counter menu's "import from a price quote": the lines of a saved quote
// put into the cart at the quote's prices and quantities, ready to be paid.
namespace quoteimportdialog {

// The quote-number dialog, open to every user. Save or Enter imports the
// last number the field held and closes it; nothing is said on success
// or for a quote without lines. A quote naming a product the catalogue no
// longer holds imports nothing and names that product.
void importQuoteDialog(Shop& shop);

} // namespace quoteimportdialog
