#pragma once

#include "ui/shared/overlaydialog.h"

#include <QString>

class QLabel;
class QPushButton;

// How a side's confirmation of an invoice's cancellation is worded and
// laid out.
struct CancelConfirmSide {
    QString objectName;          // "cancelInvoiceDialog", "purchaseCancelDialog"
    double widthShare = 0.32;    // the panel: at least 420, else this share of the window
    bool keepOpenOutside = false; // only its buttons close it
    QString titleObject;         // none when empty
    QString titleStyle;
    QString text;                // what the cancellation does
    QString textStyle;
    bool textFixedHeight = false; // the text keeps the height it needs at the panel's width
    bool okOnly = false;         // nothing to cancel: the text and OK
    QString saveText;
    QString errorObject;         // the footer's own names when empty
    QString closeObject;
    bool focusOnCancel = false;  // else on save
};

// The confirmation of cancelling an invoice, of either side: a title, the
// text of what the cancellation takes back, and Save and Cancel (or OK
// alone). Save runs the side's cancellation; while it runs its buttons are
// off, and a failure is shown in it with nothing written.
class CancelConfirmFace : public OverlayDialog {
    Q_OBJECT
public:
    // Save's action.
    virtual void save() = 0;
    void reject() override;

protected:
    CancelConfirmFace(QWidget* context, const CancelConfirmSide& side);

    // Turns the buttons off while the cancellation runs.
    void busy(bool on);

    bool m_running = false;
    QLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
