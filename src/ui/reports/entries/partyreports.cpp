#include "documents/parties/amilpdfs.h"
#include "documents/parties/mordpdfs.h"
#include "domain/reports/paymentmovement.h"
#include "ui/reports/entries/entries.h"
#include "ui/reports/reportregistry.h"

namespace reportentries {
namespace {

// The payment rows as the movement layouts read them.
Rows paymentRows(const QList<reportdata::PaymentRow>& rows)
{
    Rows out;
    out.reserve(rows.size());
    for (const reportdata::PaymentRow& r : rows) {
        out.append(Row::of({{QStringLiteral("date"), r.date},
                            {QStringLiteral("time"), r.time},
                            {QStringLiteral("mord"), r.mord},
                            {QStringLiteral("sand"), r.sand},
                            {QStringLiteral("byn"), r.byn},
                            {QStringLiteral("total"), r.total}}));
    }
    return out;
}

using Fetch = Result<reportdata::PaymentMovement> (*)(SqlDb&, const reportdata::Period&);
using Layout = Result<QString> (*)(const Rows&, const QString&, const QString&, const QString&, const QString&,
                                   const QString&, double);

// The payment movement of the period (the fetch gives it in date and time
// order) on its layout.
ReportRegistry::Document paymentMovement(Fetch fetch, Layout layout)
{
    return [fetch, layout](const ReportRun& run) -> Result<QString> {
        const ReportContext& c = run.context;
        auto movement = fetch(run.db, c.period);
        if (!movement)
            return movement.failure();
        return layout(paymentRows(movement.value().rows), c.printDate, c.printTime, c.period.from, c.period.to, c.logo(),
                      movement.value().total);
    };
}

} // namespace

// Keys: r01, custsmo, custsmo01 to custsmo09, t04, custstt, custopenblnc, custopenblnc2 to custopenblnc10.
void addPartyReportEntries(ReportRegistry& registry)
{
    registry.addDocument(QStringLiteral("custsmo08"), paymentMovement(&reportdata::supplierPayments, &mordpdfs::mord9));
    registry.addDocument(QStringLiteral("custopenblnc9"), paymentMovement(&reportdata::customerPayments, &amilpdfs::sdadamilpdf));
}

} // namespace reportentries
