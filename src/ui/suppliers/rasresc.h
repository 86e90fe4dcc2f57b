#pragma once

#include "domain/suppliers/supplieroperation.h"
#include "ui/parties/partybalancescreen.h"
#include "ui/suppliers/supplierdocuments.h"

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

    QString operationDate() const { return texts().date; }

protected:
    void save(PartyOperationDialog& dialog, qint64 supplierId, const QString&) override;
    void report() override;

private:
    supplierdocuments::Stamp m_opened;
};
