#pragma once

class Shop;

// The counter menu's "reprint the bill": a saved, live invoice printed
// again by its number (typed, or scanned from its printed barcode) on the
// invoice printer, in the layout of the paper type, one copy.
namespace reprintdialog {

// For a user with the right to cancel invoices, which also governs
// reprints: the number dialog, closed only by its buttons. Enter on a text
// that spells no number does nothing; a number with no live invoice shows
// the not-found alert; a print that did not go out says why.
void reprintfact(Shop& shop);

} // namespace reprintdialog
