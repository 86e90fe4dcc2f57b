#include "documents/reports/invoicelistdocs.h"
#include "domain/reports/invoicelists.h"
#include "ui/reports/entries/entries.h"
#include "ui/reports/reportregistry.h"

namespace reportentries {
namespace {

using Fetch = Result<QList<reportdata::InvoiceSheet>> (*)(SqlDb&, const reportdata::Period&);

// The invoices of the period, one part each, printed as a member of the
// invoice-list family.
ReportRegistry::Document sheets(Fetch fetch, bool quotations)
{
    return [fetch, quotations](const ReportRun& run) -> Result<QString> {
        const ReportContext& c = run.context;
        auto rows = fetch(run.db, c.period);
        if (!rows)
            return rows.failure();
        return shoppdf::allfactajlpdf(rows.value(), c.printDate, c.printTime, c.logo(), quotations);
    };
}

} // namespace

// Keys: r3, r19.
void addInvoiceListEntries(ReportRegistry& registry)
{
    registry.addDocument(QStringLiteral("r3"), sheets(&reportdata::deferredInvoices, false));
    registry.addDocument(QStringLiteral("r19"), sheets(&reportdata::quotations, true));
}

} // namespace reportentries
