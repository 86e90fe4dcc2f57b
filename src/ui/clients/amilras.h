#pragma once

#include "domain/clients/balanceoperation.h"
#include "ui/clients/balanceoperationdialog.h"
#include "ui/clients/clientdocuments.h"
#include "ui/parties/partybalancescreen.h"

// The clients' opening balances: every client whose name contains the
// search text, all of them or only those the shop owes ("له") or who owe the
// shop ("عليه"), with the balance in its own cell. A tap on a client (or
// Return on the selected row) opens the operation dialog, whose save posts a
// receipt or a payment voucher and offers to print it. The menu writes the
// document of the clients listed and reprints a voucher by its number.
//
// The working date is today until the dialog's calendar changes it; the
// report carries the time the screen opened at.
class Amilras : public PartyBalanceScreen {
    Q_OBJECT
public:
    explicit Amilras(QWidget* parent = nullptr);

    QAction* filterAction(clients::MenuAction filter) const;
    using PartyBalanceScreen::filterAction;

    const QString& workingDate() const { return operationTexts().date; }
    const QString& time() const { return m_opened.time; }
    const OperationTexts& operationTexts() const { return texts(); }

protected:
    PartyOperationDialog* newOperation(const QString& name) override
    {
        return new BalanceOperationDialog(this, look(), name, texts());
    }
    void save(PartyOperationDialog& dialog, qint64 clientId, const QString& name) override;
    void report() override;

private:
    void showSavedVoucherDialog(voucherreprint::StoredVoucher saved);
    void afterSavedVoucher();

    clientdocuments::Stamp m_opened; // the time and the logo of the report
};
