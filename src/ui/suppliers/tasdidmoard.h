#pragma once

#include "data/sqldb.h"
#include "domain/suppliers/supplierinvoices.h"
#include "ui/suppliers/supplierdocuments.h"

#include <QWidget>

class PageBar;
class PaymentDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;
class SettlementModel;

// The settlement of one supplier's open credit purchase invoices: the
// invoices with what is paid and what is left on each, the total still
// owed, the Payment button that spreads one amount over them (pay-all), a
// tap on an invoice that pays part or all of it (pay-one), the two reports
// of the invoices as they stand, and a menu per invoice to view, edit,
// return or cancel it. The search keeps the invoices whose number contains
// the digits typed. A payment, return or cancellation reads the invoices
// and the figures again 300 ms later (refreshed() says when).
class tasdidmoard : public QWidget {
    Q_OBJECT
public:
    enum ReportItem { Detailed, Summary };
    enum RowItem { View, Edit, Return, Cancel };

    tasdidmoard(qint64 supplierId, const QString& supplierName, QWidget* parent = nullptr);

    QTableView* view() const { return m_view; }
    SettlementModel* model() const { return m_model; }
    QMenu* reportMenu() const { return m_reportMenu; }
    QString totalText() const;
    const supplierdocuments::Stamp& stamp() const { return m_opened; }
    const suppliers::Settlement& figures() const { return m_figures; }
    QString payOneDate() const { return m_payOneDate; }

    // Reads the invoices and the figures now.
    void reload();
    // The pay-all dialog, and the pay-one dialog of the invoice at `row`.
    PaymentDialog* openPayAll();
    PaymentDialog* openPayOne(int row);
    // The row menu's actions for the invoice at `row`.
    void runRowItem(int row, RowItem item);
    // The row menu, opened at `pos` of the view's viewport.
    QMenu* openRowMenu(int row, const QPoint& pos);

Q_SIGNALS:
    // After each reload that follows a change.
    void refreshed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void payAll(PaymentDialog& dialog);
    void payOne(PaymentDialog& dialog, qint64 invoiceId, double rest);
    void offerPrint(qint64 voucher, const QString& title);
    void refreshLater();
    void openReport(ReportItem item);
    void sizeColumns();

    SqlDb m_db;
    qint64 m_supplierId = 0;
    QString m_supplierName;
    supplierdocuments::Stamp m_opened;
    QString m_payOneDate;
    suppliers::Settlement m_figures;

    PageBar* m_bar = nullptr;
    QLineEdit* m_search = nullptr;
    QToolButton* m_reportButton = nullptr;
    QMenu* m_reportMenu = nullptr;
    QTableView* m_view = nullptr;
    SettlementModel* m_model = nullptr;
    QLabel* m_total = nullptr;
    QPushButton* m_payment = nullptr;
};
