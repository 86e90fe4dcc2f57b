#pragma once

class Shop;

// F4 and the app bar's "edit an invoice" button: a saved, live invoice
// taken back into the counter by its number (typed, or scanned from its
// printed barcode), to be changed and posted again under that number.
namespace editinvoicedialog {

// For a user with the edit right: the number dialog; a number with no live
// invoice closes it and shows the not-found alert, the counter left as it
// was. A second load replaces the invoice in the counter without asking.
void edfact(Shop& shop);

} // namespace editinvoicedialog
