#pragma once

#include "domain/suppliers/supplierinvoices.h"
#include "ui/shared/settlescreen.h"
#include "ui/suppliers/supplierdocuments.h"

class PaymentDialog;
class QMenu;
class SettlementModel;

// The settlement of one supplier's open credit purchase invoices: the
// invoices with what is paid and what is left on each, the total still
// owed, the Payment button that spreads one amount over them (pay-all), a
// tap on an invoice that pays part or all of it (pay-one), the two reports
// of the invoices as they stand, and a menu per invoice to view, edit,
// return or cancel it. The search keeps the invoices whose number contains
// the digits typed. A payment, return or cancellation reads the invoices
// and the figures again 300 ms later (refreshed() says when).
class tasdidmoard : public SettleScreen {
    Q_OBJECT
public:
    static constexpr ReportItem Detailed = DetailedReport;
    static constexpr ReportItem Summary = TotalsReport;
    enum RowItem { View, Edit, Return, Cancel };

    tasdidmoard(qint64 supplierId, const QString& supplierName, QWidget* parent = nullptr);

    SettlementModel* model() const { return m_model; }
    const supplierdocuments::Stamp& stamp() const { return m_opened; }
    const suppliers::Settlement& figures() const { return m_figures; }
    QString payOneDate() const { return m_payOneDate; }

    // Reads the invoices and the figures now.
    void reload() override;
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
    void payAllChosen() override { openPayAll(); }
    void payOneChosen(int row) override { openPayOne(row); }
    void invoiceMenuChosen(int row) override;
    void reportChosen(ReportItem item) override;

private:
    void payAll(PaymentDialog& dialog);
    void payOne(PaymentDialog& dialog, qint64 invoiceId, double rest);
    void offerPrint(qint64 voucher, const QString& title);
    void refreshLater();

    SettlementModel* m_model = nullptr;
    supplierdocuments::Stamp m_opened;
    QString m_payOneDate;
    suppliers::Settlement m_figures;
};
