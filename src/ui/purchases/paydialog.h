#pragma once

#include "domain/purchases/payform.h"
#include "domain/purchases/purchaseinput.h"
#include "ui/shared/overlaydialog.h"
#include "ui/shared/payformview.h"

#include <QSize>

class BarcodeAwareTextField;
class BarcodeScannerService;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class SqlDb;

namespace purchases {
struct NewBuyScreenState;
}

// The Pay dialog of the purchase screen: the payment type, the amount paid,
// the discount as an amount or a percentage, what stays owed, the supplier
// with its suggestions and balance, and the note. Its values live in the
// screen's state and in the values of this one opening; it shows them again
// after every change. Save posts the purchase (or keeps it as an order) in
// one unit of work and closes; while it posts the dialog shows only its
// progress face, so that one press makes one invoice. A refusal or a
// failure is shown in the dialog, which stays open with what was typed.
class PurchasePayDialog : public OverlayDialog {
    Q_OBJECT
public:
    // `values` come from the opening (payform::open), which has filled the
    // state for this dialog.
    PurchasePayDialog(purchases::NewBuyScreenState& state, SqlDb& db, BarcodeScannerService* reader,
                      const QSize& screenSize, const purchases::payform::PayValues& values, QWidget* parent);

    const purchases::payform::PayValues& values() const { return m_values; }

    // Runs the save button's action.
    void save();
    void reject() override;

Q_SIGNALS:
    // A purchase or an order was written; the dialog has closed. `lines`
    // is the basket as it was posted (the screen's basket is empty now).
    void posted(const purchases::PurchaseInput& input, const purchases::PurchasePosted& posted);

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildForm();
    void chooseType(purchases::codes::PayType type);
    void showState();
    void retranslate();

    purchases::NewBuyScreenState& m_state;
    SqlDb& m_db;
    BarcodeScannerService* m_reader = nullptr;
    QSize m_screenSize;
    purchases::payform::PayValues m_values;
    bool m_discountAllowed = false;

    payformview::View m_view;
    QLabel* m_refusal = nullptr;
};
