#pragma once

class NewBuyScreen;

// What the purchase screen's function keys, their buttons and its menu
// hand to the operations built beside the screen. The screen runs its own
// guards first (the empty basket of F2 and F7, the panel hidden by Pay);
// each operation runs its own permission test.
namespace purchasekeys {

// The posting side (postkeys.cpp).
void confirmAndPrint(NewBuyScreen& screen); // F2: post at once as a cash purchase paid in full
void editInvoice(NewBuyScreen& screen);     // F4: load a saved purchase by its number
void pay(NewBuyScreen& screen);             // F7: the Pay dialog, or the return dialog in return mode
void menu(NewBuyScreen& screen);            // the app bar's menu button

// The returns side (returnkeys.cpp).
void cancelInvoice(NewBuyScreen& screen);   // F3: cancel a purchase invoice
void supplierPayment(NewBuyScreen& screen); // F5: pay a supplier
void returnEntry(NewBuyScreen& screen);     // the menu's return entry: a whole invoice or products
void returnPayment(NewBuyScreen& screen);   // Pay in return mode: the return dialog

} // namespace purchasekeys
