#pragma once

#include "domain/clients/settleinvoices.h"
#include "ui/clients/clientdocuments.h"
#include "ui/parties/settlescreen.h"

class SettleInvoicesModel;

// The settle screen of one client: the client's open credit invoices,
// oldest first, with what remains on them in all. "Payment" opens the
// payment of all of them; a tap on an invoice (or Return on it) the payment
// of that one; its menu cell (or the menu key) the invoice menu: view,
// edit in the counter, return, cancel. The search narrows the table to one
// invoice number; the menu beside it prints the two reports of the
// invoices as they stood when the screen opened.
//
// The payment date is today until a payment dialog's calendar changes it,
// and stays for every later payment of the screen; the time is taken once,
// when the screen opens, and every payment made here carries both.
class Tasdidfacts : public SettleScreen {
    Q_OBJECT
public:
    Tasdidfacts(qint64 clientId, const QString& clientName, QWidget* parent = nullptr);

    SettleInvoicesModel* model() const { return m_model; }
    const QString& time() const { return m_stamp.time; }

    // `_TasdidfactsState.getcc` then `updatte`: the table with the search,
    // and the total remaining, read again.
    void reload() override;

protected:
    void invoiceMenuChosen(int row) override;
    void reportChosen(ReportItem item) override;
    Result<Posted> post(PaymentDialog& dialog, qint64 invoice) override;
    void paid(PaymentDialog& dialog, const Posted& posted, qint64 invoice) override;

private:
    SettleInvoicesModel* m_model = nullptr;
    clientdocuments::Stamp m_stamp; // the report date, the time and the logo, taken at opening
};
