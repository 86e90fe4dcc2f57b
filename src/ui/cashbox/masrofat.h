#pragma once

#include "data/sqldb.h"
#include "domain/cashbox/expense.h"

#include <QWidget>

class ActionDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class PageBar;

// The expense screen: the account charged (with the names already used
// offered as the user types, or a new name), a statement, a date, the
// payment method and the amount. A save asks first: a cash expense above
// the balance read at that press gets the warning instead of the
// confirmation, and may still be saved. A cash expense comes out of the box
// while the expenses switch is on; card and cheque expenses never do. After
// a save the fields are emptied; the date and the method stay.
class Masrofat : public QWidget {
    Q_OBJECT
public:
    explicit Masrofat(QWidget* parent = nullptr);

    cashbox::ExpenseMethod method() const { return m_method; }
    QString date() const { return m_date; }
    QListWidget* suggestions() const { return m_suggestions; }

    void chooseMethod(cashbox::ExpenseMethod method);
    // The save button's action: checks the fields, then asks.
    void save();
    // The question of the last save, while it is open.
    ActionDialog* question() const;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildForm();
    void lookUpAccounts(const QString& text);
    void pickSuggestion(int row);
    void hideSuggestions();
    void placeSuggestions();
    void pickDate();
    void showState();
    void retranslate();

    SqlDb m_db;
    cashbox::ExpenseMethod m_method = cashbox::ExpenseMethod::Cash;
    QString m_date;
    bool m_accountError = false;
    bool m_statementError = false;
    bool m_amountError = false;
    Rows m_suggestionRows;

    PageBar* m_bar = nullptr;
    QLabel* m_accountHeading = nullptr;
    QLineEdit* m_account = nullptr;
    QLabel* m_accountErrorLine = nullptr;
    QLabel* m_statementHeading = nullptr;
    QLineEdit* m_statement = nullptr;
    QLabel* m_statementErrorLine = nullptr;
    QLabel* m_dateHeading = nullptr;
    QToolButton* m_dateButton = nullptr;
    QLabel* m_methodHeading = nullptr;
    QPushButton* m_methods[3] = {};
    QLabel* m_amountHeading = nullptr;
    QLineEdit* m_amount = nullptr;
    QLabel* m_amountErrorLine = nullptr;
    QPushButton* m_save = nullptr;
    QListWidget* m_suggestions = nullptr;
};
