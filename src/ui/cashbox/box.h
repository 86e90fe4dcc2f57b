#pragma once

#include "data/sqldb.h"
#include "domain/cashbox/boxoperation.h"

#include <QWidget>

class BoxSwitches;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class PageBar;

// The cash box screen: deposits into the box and withdrawals from it, with
// an amount, a date and a statement; the balance as stored; and the three
// switches that decide which flows of the program move the box. A save
// checks the amount, then the statement, then the right of the chosen
// operation (deposit or withdrawal), and writes the movement, its journal
// row and the balance in one step. A refused right writes nothing and
// clears the form, as a saved operation does; the date and the operation
// chosen stay.
class Box : public QWidget {
    Q_OBJECT
public:
    explicit Box(QWidget* parent = nullptr);

    cashbox::BoxOperation operation() const { return m_operation; }
    QString date() const { return m_date; }
    // The balance the card shows, as last read.
    double shownBalance() const { return m_balance; }

    void chooseOperation(cashbox::BoxOperation operation);
    // The save button's action.
    void saveOperation();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildOperationCard();
    QWidget* buildForm();
    void pickDate();
    void resetForm();
    // Reads the balance again and shows it (`totalmo`).
    void totalmo();
    void showState();
    void retranslate();

    SqlDb m_db;
    cashbox::BoxOperation m_operation = cashbox::BoxOperation::Deposit;
    QString m_date;
    double m_balance = 0;
    bool m_amountError = false;
    bool m_statementError = false;

    PageBar* m_bar = nullptr;
    QPushButton* m_deposit = nullptr;
    QPushButton* m_withdrawal = nullptr;
    QLabel* m_amountHeading = nullptr;
    QLineEdit* m_amount = nullptr;
    QLabel* m_amountErrorLine = nullptr;
    QLabel* m_dateHeading = nullptr;
    QToolButton* m_dateButton = nullptr;
    QLabel* m_statementHeading = nullptr;
    QLineEdit* m_statement = nullptr;
    QLabel* m_statementErrorLine = nullptr;
    BoxSwitches* m_switches = nullptr;
    QPushButton* m_save = nullptr;
    QLabel* m_balanceHeading = nullptr;
    QLabel* m_balanceText = nullptr;
};
