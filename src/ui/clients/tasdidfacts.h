#pragma once

#include "data/sqldb.h"
#include "domain/clients/settleinvoices.h"
#include "domain/clients/settlement.h"
#include "ui/clients/clientdocuments.h"
#include "ui/clients/settleinvoicemenu.h"

#include <QPointer>
#include <QWidget>

class PageBar;
class PaymentDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;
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
class Tasdidfacts : public QWidget {
    Q_OBJECT
public:
    enum ReportItem { DetailedReport, TotalsReport };

    Tasdidfacts(qint64 clientId, const QString& clientName, QWidget* parent = nullptr);

    qint64 clientId() const { return m_clientId; }
    const QString& clientName() const { return m_clientName; }
    QTableView* view() const { return m_view; }
    SettleInvoicesModel* model() const { return m_model; }
    QLineEdit* searchField() const { return m_search; }
    QMenu* reportMenu() const { return m_reportMenu; }
    QPushButton* paymentButton() const { return m_payment; }
    QString totalText() const;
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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void openCell(const QModelIndex& index);
    void invoiceAction(SettleInvoiceMenu& menu, SettleInvoiceMenu::Item item);
    void payAll(PaymentDialog& dialog);
    void payOne(PaymentDialog& dialog, qint64 factId, double rest);
    void paid(PaymentDialog& dialog, const clients::PaymentPosted& posted, double amount, const QString& statement,
              clients::SettlementMethod method);
    void showPaidDialog(qint64 voucher, const QString& time, double amount, const QString& statement);
    PaymentDialog* paymentDialog(const QString& title, const QString& totalText, double total, bool surplus);
    void sizeColumns();
    void retranslate();

    SqlDb m_db;
    qint64 m_clientId = 0;
    QString m_clientName;
    clientdocuments::Stamp m_stamp; // the report date, the time and the logo, taken at opening
    QString m_paymentDate;
    qint64 m_searchId = 0;
    bool m_statementError = false; // the pay-all dialog's, kept across its openings
    double m_totalRemaining = 0;
    clients::SettleReports m_reports;
    QPointer<PaymentDialog> m_dialog;

    PageBar* m_bar = nullptr;
    QLineEdit* m_search = nullptr;
    QToolButton* m_reportButton = nullptr;
    QMenu* m_reportMenu = nullptr;
    QTableView* m_view = nullptr;
    SettleInvoicesModel* m_model = nullptr;
    QLabel* m_client = nullptr;
    QLabel* m_totalCaption = nullptr;
    QLabel* m_total = nullptr;
    QPushButton* m_payment = nullptr;
};
