#pragma once

class BarcodeScannerService;
class QAbstractButton;
class QDialog;

// The keys of the dialog that ends a sale or a purchase, for a cashier who
// goes on to the next customer at once: Escape and Enter close it as its
// finish button does, and a code scanned while it is open closes it so,
// then goes whole to the screen's reader, into the next cart. The dialog
// reads the code from the keys it receives itself: while it is open the
// screen's reader is paused and the screen takes no key.
namespace nextcustomerkeys {

void attach(QDialog* dialog, QAbstractButton* finish, BarcodeScannerService* reader);

} // namespace nextcustomerkeys
