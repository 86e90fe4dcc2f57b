#pragma once

#include "domain/purchases/basketreturn.h"
#include "domain/purchases/returnmode.h"
#include "ui/shared/overlaydialog.h"

class BarcodeAwareTextField;
class BarcodeScannerService;
class CustomSwitch;
class QLabel;
class QListWidget;
class QPushButton;
class SqlDb;

// The return dialog of the purchase screen in return mode (Pay): the
// basket's total, the switch that puts it into the cash box, the return
// date, the note and the supplier with its suggestions. Save refuses a
// return that reaches neither the cash box nor a supplier picked from the
// list, posts the return and closes; while it posts its buttons are off, and
// a failure is shown in it with nothing written. Cancel leaves the screen
// in return mode with its basket. Only its buttons close it.
class PurchaseBasketReturnDialog : public OverlayDialog {
    Q_OBJECT
public:
    PurchaseBasketReturnDialog(QWidget* context, purchases::NewBuyScreenState& state, SqlDb& db,
                               BarcodeScannerService* reader);

    const purchases::ReturnDialogForm& form() const { return m_form; }

    void save();
    void reject() override;

Q_SIGNALS:
    // The return was written; the dialog has closed.
    void posted(const purchases::PurchaseReturnPosted& posted);

private:
    void showState();
    void pickDate();

    purchases::NewBuyScreenState& m_state;
    SqlDb& m_db;
    purchases::ReturnDialogForm m_form;

    CustomSwitch* m_toBox = nullptr;
    QPushButton* m_date = nullptr;
    BarcodeAwareTextField* m_note = nullptr;
    BarcodeAwareTextField* m_supplier = nullptr;
    QListWidget* m_suggestions = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
