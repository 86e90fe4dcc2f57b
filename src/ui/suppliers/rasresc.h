#pragma once

#include "domain/suppliers/supplieroperation.h"
#include "ui/shared/partybalancescreen.h"
#include "ui/suppliers/supplierdocuments.h"

class PaymentDialog;

// The supplier opening balances: every supplier whose name contains the
// search text, under the filter of the balance's sign, with the balance in
// its "له" or "عليه" cell. A tap on a row (or Return on it) opens the
// balance operation dialog for that supplier; its save posts the voucher,
// offers to print it, and shows the list again. The menu writes the
// document of the rows listed and reprints a voucher by its number.
//
// The kind, the payment method, the statement, the amount and the date
// live as long as the screen: a dialog opens with what the last one left,
// and the statement and amount are emptied only once a saved voucher's
// offer has closed.
class Rasresc : public PartyBalanceScreen {
    Q_OBJECT
public:
    explicit Rasresc(QWidget* parent = nullptr);

    suppliers::BalanceFilter filter() const;
    QString operationDate() const { return m_date; }

    // `_RasrescState.readDa`: the list again, with the search and the filter.
    void readDa() { reload(); }
    // The operation dialog for the supplier shown at `row`.
    PaymentDialog* openOperation(int row);

protected:
    void operate(int row) override { openOperation(row); }
    void report() override;

private:
    void save(PaymentDialog& dialog, qint64 supplierId, suppliers::OperationKind kind, bool boxSwitch);

    supplierdocuments::Stamp m_opened;
    // What the next operation dialog opens with.
    suppliers::OperationKind m_kind = suppliers::OperationKind::Credit;
    int m_method = 3;
    QString m_statement;
    QString m_amount;
    QString m_date;
};
