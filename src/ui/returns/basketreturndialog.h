#pragma once

#include "domain/returns/basketreturn.h"
#include "domain/returns/returnforms.h"
#include "ui/shared/overlaydialog.h"

#include <QSize>

class BarcodeAwareTextField;
class BarcodeScannerService;
class CustomSwitch;
class QLabel;
class QListWidget;
class QPushButton;
class SqlDb;

namespace counter {
struct ShopState;
}

// The payment dialog of a basket of returned products (the counter's Pay
// in return mode): the basket's total, the switch that gives it back out
// of the cashier, the return date, the note and the client with its
// suggestions and what it still owes. Save refuses a basket that reaches
// nobody (no client named, no cash refund), posts the return and closes;
// while it posts its buttons are off, and a failure is shown in it with
// nothing written. Cancel leaves the counter's basket as it is. Only its
// buttons close it.
class BasketReturnDialog : public OverlayDialog {
    Q_OBJECT
public:
    // `journalDate`: the counter's sale date, the date of the cash row.
    BasketReturnDialog(QWidget* context, counter::ShopState& state, SqlDb& db, BarcodeScannerService* reader,
                       bool cashBoxOn, QString journalDate);

    const returns::BasketReturnForm& form() const { return m_form; }

    void save();
    void reject() override;

Q_SIGNALS:
    // The return was written; the dialog has closed.
    void posted(const returns::BasketPosted& posted);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showState();
    void pickDate();

    counter::ShopState& m_state;
    SqlDb& m_db;
    returns::BasketReturnForm m_form;
    bool m_cashBoxOn = false;
    QString m_journalDate;

    CustomSwitch* m_cashRefund = nullptr;
    QPushButton* m_date = nullptr;
    BarcodeAwareTextField* m_note = nullptr;
    BarcodeAwareTextField* m_client = nullptr;
    QLabel* m_debtLabel = nullptr;
    QLabel* m_debt = nullptr;
    QListWidget* m_suggestions = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
