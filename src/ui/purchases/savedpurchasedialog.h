#pragma once

#include "domain/purchases/purchasedocs.h"

#include <QDialog>

#include <functional>

class BarcodeScannerService;

// The end of every purchase save: the dialog that names the saved invoice
// or order and prints it, prints labels of its products, or leaves for a
// new purchase. Everything it prints comes from the saved purchase it was
// given, so a print after the screen was reset still prints this purchase.
namespace savedpurchase {

// What the purchase screen lends the dialog.
struct Hooks {
    BarcodeScannerService* reader = nullptr; // the screen's reader, for the label count
    std::function<void()> leave;              // `_NewBuyScreenState.awa`
    std::function<void(double)> balanceAfter; // `rasbaada` after a print that computed it
};

// `_NewBuyScreenState._showSavedPurchaseDialog`, after the Pay dialog's
// save: " ", `Savedbill`, the number (an order: the number and
// `purchaseordenumberbeensaved`), then Print, "طباعة باركود" and Exit.
// Only Exit closes it (and leaves), also pressed by Escape, Enter or a
// code scanned, which then goes into the next purchase; an order leaves
// after its first print too. Returns when it has closed.
void showSavedPurchaseDialog(QWidget* parent, const purchases::SavedPurchase& saved, const Hooks& hooks);

// `_NewBuyScreenState._showInvoiceSuccessDialog`, after F2: the check
// mark, `Savedbill` and "#" with the number, then Print, "طباعة باركود"
// and Exit; each closes the dialog first, and only Exit leaves (Escape,
// Enter and a code scanned press Exit, the code then going into the next
// purchase). Returns once the dialog and the action chosen are done.
void showInvoiceSuccessDialog(QWidget* parent, const purchases::SavedPurchase& saved, const Hooks& hooks);

// The print action of both: the saved purchase on the invoice printer in
// the paper of the screen; a print that did not go out says why and gives
// false.
bool printInvoiceAction(QWidget* context, const purchases::SavedPurchase& saved, const Hooks& hooks);

} // namespace savedpurchase

// The dialog itself, for both forms; its owner acts on the signals.
class SavedPurchaseDialog : public QDialog {
    Q_OBJECT
public:
    enum class Form {
        AfterPay,    // copies 1 to 8 of the Pay dialog's save
        AfterConfirm // F2
    };
    // The buyer goes on at once: Escape and Enter press Exit, and a code
    // scanned presses Exit and goes to the screen's reader, into the next
    // purchase.
    SavedPurchaseDialog(Form form, const purchases::SavedPurchase& saved, QWidget* parent,
                        BarcodeScannerService* reader = nullptr);

    // The window's close button does not leave it.
    void reject() override {}

Q_SIGNALS:
    void printPressed();
    void labelsPressed();
    void exitPressed();
};
