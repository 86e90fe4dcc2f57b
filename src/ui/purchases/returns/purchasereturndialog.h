#pragma once

#include "domain/purchases/invoicereturn.h"
#include "domain/purchases/returnrecords.h"
#include "ui/shared/overlaydialog.h"

class BarcodeAwareTextField;
class BarcodeScannerService;
class CustomSwitch;
class QLabel;
class QPushButton;
class SqlDb;

// The return dialog of a whole purchase invoice: its total, what was paid
// on it, the switch that brings the paid amount back into the cash box
// (off, and not to be turned on, while the purchases' cash switch is off),
// the supplier, what was still owed, the return date with its calendar and
// a note. Save posts the return; while it posts its buttons are off; a
// failure is shown in it and it stays open with nothing written. Only its
// buttons close it.
class PurchaseReturnDialog : public OverlayDialog {
    Q_OBJECT
public:
    struct Form {
        purchases::PurchaseSummary summary;
        bool toCashBox = false;
        QString date;  // the return date, today at opening
        QString note;
        bool saving = false;
    };

    PurchaseReturnDialog(QWidget* context, SqlDb& db, BarcodeScannerService* reader, Form form, bool cashBoxOn);

    const Form& form() const { return m_form; }

    void save();
    void reject() override;

Q_SIGNALS:
    // The return was written; the dialog has closed.
    void posted(const purchases::PurchaseReturnPosted& posted);

private:
    void showState();
    void pickDate();

    SqlDb& m_db;
    Form m_form;
    bool m_cashBoxOn = false;

    CustomSwitch* m_toBox = nullptr;
    QLabel* m_toSupplierLabel = nullptr;
    QLabel* m_toSupplier = nullptr;
    QPushButton* m_date = nullptr;
    BarcodeAwareTextField* m_note = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
