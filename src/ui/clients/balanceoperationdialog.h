#pragma once

#include "data/row.h"
#include "domain/clients/balanceoperation.h"
#include "ui/counter/overlaydialog.h"

#include <QString>

#include <functional>

class CustomSwitch;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QWidget;

// The texts of the operation dialog that belong to the screen and outlive
// one dialog: the statement, the amount and the working date.
struct OperationTexts {
    QString statement;
    QString amount;
    QString date; // "yyyy-MM-dd"
};

// One balance operation of one client: "له" or "عليه", the statement, the
// working date, the payment method, the amount and, for cash, the cash-box
// switch. It opens on "له", cash, the switch on, the amount "0" and the
// statement left from before. Save hands the entry to `save`, which refuses
// it (the dialog shows the field's error) or posts it; while it posts, save
// is off. Cancel, Escape or a tap outside close it with nothing written.
class BalanceOperationDialog : public OverlayDialog {
    Q_OBJECT
public:
    BalanceOperationDialog(QWidget* context, const Row& client, OperationTexts& texts);

    // What the dialog holds now.
    qint64 clientId() const { return m_clientId; }
    QString clientName() const { return m_clientName; }
    double listedBalance() const { return m_balance; }
    clients::VoucherType operation() const { return m_operation; }
    clients::BalanceMethod method() const { return m_method; }
    bool boxSwitch() const { return m_boxSwitch; }
    bool amountError() const { return m_amountError; }
    bool statementError() const { return m_statementError; }

    // Run by the save button (and Enter in a field) unless a save runs.
    void setSave(std::function<void(BalanceOperationDialog&)> save) { m_save = std::move(save); }
    // The save's verdicts.
    void refuse(clients::OperationFormError error);
    void setSaving(bool saving);
    void showFailure(const QString& text);

    QLineEdit* amountField() const { return m_amount; }
    QLineEdit* statementField() const { return m_statement; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildClientBox();
    QWidget* buildMethodBox();
    QWidget* buildAmountBox();
    void runSave();
    void pickDate();
    void showState();
    void fitHeight();

    OperationTexts& m_texts;
    qint64 m_clientId = 0;
    QString m_clientName;
    double m_balance = 0;
    clients::VoucherType m_operation = clients::VoucherType::Receipt;
    clients::BalanceMethod m_method = clients::BalanceMethod::Cash;
    bool m_boxSwitch = true;
    bool m_amountError = false;
    bool m_statementError = false;
    bool m_saving = false;
    std::function<void(BalanceOperationDialog&)> m_save;

    QPushButton* m_credit = nullptr;
    QPushButton* m_debit = nullptr;
    QWidget* m_switchLine = nullptr;
    QLabel* m_switchText = nullptr;
    CustomSwitch* m_switch = nullptr;
    QLineEdit* m_statement = nullptr;
    QLabel* m_statementErrorLine = nullptr;
    QToolButton* m_date = nullptr;
    QList<QToolButton*> m_methods;
    QLineEdit* m_amount = nullptr;
    QLabel* m_amountErrorLine = nullptr;
    QLabel* m_failure = nullptr;
    QPushButton* m_saveButton = nullptr;
    QScrollArea* m_scroll = nullptr;
};
