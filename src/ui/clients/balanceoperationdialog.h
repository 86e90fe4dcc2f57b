#pragma once

#include "data/row.h"
#include "domain/clients/balanceoperation.h"
#include "ui/shared/paymentdialog.h"

#include <QString>

#include <functional>

class BalanceOperationHeader;

// The texts of the operation dialog that belong to the screen and outlive
// one dialog: the statement, the amount and the working date.
struct OperationTexts {
    QString statement;
    QString amount;
    QString date; // "yyyy-MM-dd"
};

// One balance operation of one client, on the shared payment dialog: "له"
// or "عليه", the statement, the working date, the payment method, the
// amount and, for cash, the cash-box switch. It opens on "له", cash, the
// switch on, the amount "0" and the statement left from before. Save hands
// the entry to `save`, which refuses it (the dialog shows the field's error)
// or posts it; while it posts, save is off. Cancel, Escape or a tap outside
// close it with nothing written.
class BalanceOperationDialog : public PaymentDialog {
    Q_OBJECT
public:
    BalanceOperationDialog(QWidget* context, const Row& client, OperationTexts& texts);

    // What the dialog holds now.
    qint64 clientId() const { return m_clientId; }
    QString clientName() const { return m_clientName; }
    double listedBalance() const { return m_balance; }
    clients::VoucherType operation() const;
    clients::BalanceMethod method() const { return clients::BalanceMethod(PaymentDialog::method()); }
    bool boxSwitch() const;

    // Run by the save button (and Enter in a field) unless a save runs.
    void setSave(std::function<void(BalanceOperationDialog&)> save);
    // The save's verdicts.
    void refuse(clients::OperationFormError error);
    void setSaving(bool saving) { setPosting(saving); }

private:
    OperationTexts& m_texts;
    qint64 m_clientId = 0;
    QString m_clientName;
    double m_balance = 0;
    BalanceOperationHeader* m_header = nullptr;
};
