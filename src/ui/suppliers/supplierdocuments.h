#pragma once

#include "domain/suppliers/supplierdebts.h"
#include "domain/suppliers/supplierhub.h"
#include "domain/suppliers/supplierinvoices.h"

#include <QString>

class QWidget;

// The A4 documents of the supplier screens, written to the documents folder
// and opened in the system's viewer. A document that cannot be written is
// said in the red bar.
namespace supplierdocuments {

// The date and time at which the screen opened, printed on its documents.
struct Stamp {
    QString date; // "yyyy-MM-dd", Western digits
    QString time; // "HH:mm:ss"

    static Stamp now();
};

// The amounts remaining owed to suppliers (hub tile 4).
void openOwedDocument(QWidget* context, const QList<suppliers::SupplierOwed>& owed, const Stamp& stamp);
// The suppliers who owe the shop (hub tile 5).
void openOwingDocument(QWidget* context, const suppliers::OwingSuppliers& owing, const Stamp& stamp);
// The remaining amounts per supplier (the debts list's report).
void openRemainingDocument(QWidget* context, const suppliers::RemainingAmounts& remaining, const Stamp& stamp);

// The opening balances of the suppliers listed (the balance screen's report).
void openOpeningBalancesDocument(QWidget* context, const Rows& listed, const Stamp& stamp);
// One supplier's open credit invoices, in sum and in detail (the settlement
// screen's reports).
void openInvoiceSummaryDocument(QWidget* context, const suppliers::InvoiceSummary& summary, const Stamp& stamp,
                                const QString& supplierName);
void openInvoiceDetailsDocument(QWidget* context, const suppliers::InvoiceDetails& details, const Stamp& stamp,
                                const QString& supplierName);

} // namespace supplierdocuments
