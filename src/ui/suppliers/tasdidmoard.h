#pragma once

#include "domain/suppliers/supplierinvoices.h"
#include "ui/parties/settlescreen.h"
#include "ui/suppliers/supplierdocuments.h"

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

    // Reads the invoices and the figures now.
    void reload() override;
    // The row menu's actions for the invoice at `row`.
    void runRowItem(int row, RowItem item);

Q_SIGNALS:
    // After each reload that follows a change.
    void refreshed();

protected:
    // The row menu, at the invoice's menu cell.
    void invoiceMenuChosen(int row) override;
    void reportChosen(ReportItem item) override;
    Result<Posted> post(PaymentDialog& dialog, qint64 invoice) override;
    void paid(PaymentDialog& dialog, const Posted& posted, qint64 invoice) override;

private:
    void refreshLater();

    SettlementModel* m_model = nullptr;
    supplierdocuments::Stamp m_opened;
};
