#pragma once

#include "domain/purchases/payform.h"
#include "domain/purchases/purchaseinput.h"
#include "ui/shared/overlaydialog.h"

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

    QStackedWidget* m_faces = nullptr;
    QPushButton* m_chips[5] = {};
    QLabel* m_totalLabel = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_paidLabel = nullptr;
    BarcodeAwareTextField* m_paid = nullptr;
    QPushButton* m_payFull = nullptr;
    QLabel* m_paidError = nullptr;
    QCheckBox* m_surplus = nullptr;
    QLabel* m_discountLabel = nullptr;
    BarcodeAwareTextField* m_discount = nullptr;
    QLabel* m_percentLabel = nullptr;
    BarcodeAwareTextField* m_percent = nullptr;
    QLabel* m_restLabel = nullptr;
    BarcodeAwareTextField* m_rest = nullptr;
    QLabel* m_supplierTitle = nullptr;
    QLabel* m_supplierLabel = nullptr;
    BarcodeAwareTextField* m_supplier = nullptr;
    QListWidget* m_suggestions = nullptr;
    QLabel* m_balance = nullptr;
    QLabel* m_noteLabel = nullptr;
    BarcodeAwareTextField* m_note = nullptr;
    QLabel* m_refusal = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
