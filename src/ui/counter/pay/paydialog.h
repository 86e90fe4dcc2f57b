#pragma once

#include "domain/sales/payform.h"
#include "domain/sales/saleinput.h"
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

namespace counter {
struct ShopState;
}

// The Pay dialog of the sales counter: the payment type, the amount paid,
// the discount as an amount or a percentage, the remainder, the client with
// its suggestions and balance, and the note. Its values live in the
// counter's state and in the values of this one opening; it shows them
// again after every change. Save checks the amounts, then posts the sale
// through the sale posting and closes; while it posts the dialog shows only
// its progress face, so that one press makes one invoice. Cancel, Escape
// or a tap outside close it without effect while it is not posting.
class PayDialog : public OverlayDialog {
    Q_OBJECT
public:
    // `values` come from the opening (payform::open), which has filled the
    // state for this dialog.
    PayDialog(counter::ShopState& state, SqlDb& db, BarcodeScannerService* reader, const QSize& screenSize,
              const payform::PayValues& values, QWidget* parent);

    const payform::PayValues& values() const { return m_values; }

    // Runs the save button's action.
    void save();
    void reject() override;

Q_SIGNALS:
    // An invoice or a quote was written; the dialog has closed. The
    // receiver reports the change to the rest of the program.
    void posted(const sales::SaleInput& input, const sales::SalePosted& posted);
    // The client would owe more than its credit ceiling; nothing was
    // written and the dialog has closed.
    void creditRefused();
    // Lines of products deleted meanwhile were taken out of the cart; the
    // dialog has closed, for the cashier to pay the cart as it is now.
    void cartChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildForm();
    void chooseType(sales::PayType type);
    void showFailure(const Failure& failure);
    void showState();
    void retranslate();

    counter::ShopState& m_state;
    SqlDb& m_db;
    BarcodeScannerService* m_reader = nullptr;
    QSize m_screenSize;
    payform::PayValues m_values;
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
    QLabel* m_clientTitle = nullptr;
    QLabel* m_clientLabel = nullptr;
    BarcodeAwareTextField* m_client = nullptr;
    QListWidget* m_suggestions = nullptr;
    QLabel* m_clientError = nullptr;
    QLabel* m_balance = nullptr;
    QLabel* m_noteLabel = nullptr;
    BarcodeAwareTextField* m_note = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
