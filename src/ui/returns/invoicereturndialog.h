#pragma once

#include "domain/returns/invoicereturn.h"
#include "domain/returns/returnforms.h"
#include "ui/shared/overlaydialog.h"

class BarcodeAwareTextField;
class BarcodeScannerService;
class CustomSwitch;
class QLabel;
class QPushButton;
class SqlDb;

// The return dialog of a whole invoice: its total, what was paid and what
// is still owed, the client, the switch that gives the money back out of
// the cashier (it changes only for an invoice with a client), the return
// date with its calendar, and a note. Save posts the return; while it
// posts, its buttons are off; a failure is shown in it and it stays open
// with nothing written. Only its buttons close it.
class InvoiceReturnDialog : public OverlayDialog {
    Q_OBJECT
public:
    InvoiceReturnDialog(QWidget* context, SqlDb& db, BarcodeScannerService* reader, returns::InvoiceReturnForm form,
                        bool cashBoxOn);

    const returns::InvoiceReturnForm& form() const { return m_form; }

    void save();
    void reject() override;

Q_SIGNALS:
    // The return was written; the dialog has closed.
    void posted(const returns::ReturnPosted& posted);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showState();
    void pickDate();

    SqlDb& m_db;
    returns::InvoiceReturnForm m_form;
    bool m_cashBoxOn = false;

    CustomSwitch* m_deduct = nullptr;
    QLabel* m_toClientLabel = nullptr;
    QLabel* m_toClient = nullptr;
    QPushButton* m_date = nullptr;
    BarcodeAwareTextField* m_note = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
