#pragma once

#include "domain/clients/settleinvoices.h"
#include "domain/clients/settlement.h"
#include "ui/clients/clientdocuments.h"
#include "ui/clients/settleinvoicemenu.h"
#include "ui/shared/settlescreen.h"

#include <QPointer>

class PaymentDialog;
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

    qint64 clientId() const { return partyId(); }
    const QString& clientName() const { return partyName(); }
    SettleInvoicesModel* model() const { return m_model; }
    double totalRemaining() const { return m_totalRemaining; }
    const QString& paymentDate() const { return m_paymentDate; }
    const QString& time() const { return m_stamp.time; }
    const clients::SettleReports& reports() const { return m_reports; }

    // `_TasdidfactsState.getcc` then `updatte`: the table with the search,
    // and the total remaining, read again.
    void newdata();

    void openPayAll();
    void openPayOne(int row);
    void openInvoiceMenu(int row);

protected:
    void reload() override { newdata(); }
    void payAllChosen() override { openPayAll(); }
    void payOneChosen(int row) override { openPayOne(row); }
    void invoiceMenuChosen(int row) override { openInvoiceMenu(row); }
    void reportChosen(ReportItem item) override;

private:
    void invoiceAction(SettleInvoiceMenu& menu, SettleInvoiceMenu::Item item);
    void payAll(PaymentDialog& dialog);
    void payOne(PaymentDialog& dialog, qint64 factId, double rest);
    void paid(PaymentDialog& dialog, const clients::PaymentPosted& posted, double amount, const QString& statement,
              clients::SettlementMethod method);
    void showPaidDialog(qint64 voucher, const QString& time, double amount, const QString& statement);
    PaymentDialog* paymentDialog(const QString& title, const QString& totalText, double total, bool surplus);

    SettleInvoicesModel* m_model = nullptr;
    clientdocuments::Stamp m_stamp; // the report date, the time and the logo, taken at opening
    QString m_paymentDate;
    bool m_statementError = false; // the pay-all dialog's, kept across its openings
    double m_totalRemaining = 0;
    clients::SettleReports m_reports;
    QPointer<PaymentDialog> m_dialog;
};
