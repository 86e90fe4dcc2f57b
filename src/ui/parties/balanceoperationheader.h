#pragma once

#include "domain/parties/voucherreprint.h"
#include "ui/parties/paymentdialog.h"

#include <QWidget>

#include <array>
#include <optional>

class CustomSwitch;
class QLabel;
class QPushButton;

// The head of a party's balance operation dialog (clients and suppliers):
// the party's name, the two kinds "له" (green: a receipt, the party's
// credit) and "عليه" (red: a payment, its debit), the chosen one filled in
// its colour, and, while cash is the method, the dialog's own cash-box
// switch with the label of the kind ("إضافة للصندوق" or "خصم من الصندوق").
// The switch is on at every opening.
class BalanceOperationHeader : public QWidget {
    Q_OBJECT
public:
    // `nameObject` names the label of the party's name.
    BalanceOperationHeader(const QString& partyName, const QString& nameObject, bool credit, bool cashChosen,
                           QWidget* parent = nullptr);

    // "له" is chosen.
    bool credit() const { return m_credit; }
    bool boxSwitch() const { return m_boxSwitch; }
    void setCashChosen(bool cash);

Q_SIGNALS:
    void creditChanged(bool credit);

private:
    void choose(bool credit);
    void showState();

    bool m_credit;
    bool m_boxSwitch = true;
    bool m_cash = true;
    QPushButton* m_creditButton = nullptr;
    QPushButton* m_debitButton = nullptr;
    QWidget* m_switchLine = nullptr;
    QLabel* m_switchText = nullptr;
    CustomSwitch* m_switch = nullptr;
};

// What the operation dialogs of one screen leave for the next one: the
// statement, the amount and the working date, and the kind and the method
// chosen.
struct OperationTexts {
    QString statement;
    QString amount;
    QString date; // "yyyy-MM-dd"
    bool credit = true;
    int method = 0; // the code chosen; none yet
};

// One side's balance operation dialog.
struct BalanceOperationLook {
    QString title;
    QString dialogName;
    QString nameObject; // the label of the party's name
    QString payName;    // the save button's, when not the dialog's own
    std::array<int, 3> methods{}; // the codes of cash, card and cheque
    // The amount every dialog opens with; none: what the last one left.
    std::optional<QString> amount;
    // The kind and the method chosen are left for the next dialog; else
    // every dialog opens on "له" and cash.
    bool keepsChoice = false;
};

// A party's balance operation on the payment dialog: the head, the
// statement, the date, the methods cash, card and cheque and the amount as
// `texts` holds them, Save and Cancel. What is typed and chosen goes back to
// `texts` at once, for the next dialog. Save hands the dialog to its pay.
class PartyOperationDialog : public PaymentDialog {
    Q_OBJECT
public:
    PartyOperationDialog(QWidget* context, const BalanceOperationLook& look, const QString& partyName,
                         OperationTexts& texts);

    // "له" is a receipt, "عليه" a payment.
    voucherreprint::Kind operation() const;
    bool boxSwitch() const { return m_header->boxSwitch(); }

private:
    BalanceOperationHeader* m_header = nullptr;
};
