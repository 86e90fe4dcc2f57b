#pragma once

#include "ui/shared/paymentdialog.h"

#include <QWidget>

#include <array>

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

// A balance operation as both sides lay it on the payment dialog: `header`
// (the dialog takes it over), the statement and date as they open, the
// methods cash, card and cheque by their `codes`, the `method` chosen at
// opening, the amount, Save and Cancel.
PaymentDialog::Setup balanceOperationSetup(const QString& title, BalanceOperationHeader* header,
                                           const QString& statement, const QString& date,
                                           const std::array<int, 3>& codes, int method, const QString& amountText);

// The head of `dialog` shows its cash-box switch while cash is the method.
void followCash(PaymentDialog* dialog, BalanceOperationHeader* header, int cash);
