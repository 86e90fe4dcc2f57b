/*
 * Registers the report centre's own keys: three lead to a screen, one opens a dialog and two write
 * a document. Both documents come from one maker, which reads the asset amounts of the run's
 * period and passes them to a layout; they differ only in how the stock is valued and in the
 * layout used.
 */
#include "documents/cashbox/boxpdfs.h"
#include "domain/reports/capital.h"
#include "ui/reports/entries/entries.h"
#include "ui/reports/reportregistry.h"
#include "ui/reports/storechartsdialog.h"

namespace reportentries {
namespace {

// The capital and the zakat: the same eight amounts, the stock at cost or
// at selling price, on the layout of each.
using Layout = Result<QString> (*)(const QString&, const QString&, const QString&, const QString&, const QString&,
                                   double, double, double, double, double, double, double, double);

ReportRegistry::Document worth(reportdata::StockValue stock, Layout layout)
{
    return [stock, layout](const ReportRun& run) -> Result<QString> {
        const ReportContext& c = run.context;
        auto a = reportdata::readAssetAmounts(run.db, c.period.from, c.period.to, stock);
        if (!a)
            return a.failure();
        const reportdata::AssetAmounts& v = a.value();
        // All eight amounts are doubles, so the compiler cannot catch a swap. The clients'
        // receivables come before their payables, but the suppliers' payables come before their
        // receivables.
        return layout(c.period.from, c.period.to, c.printDate, c.reportTime, c.logo(), v.card, v.cheque, v.stock,
                      v.box, v.clientReceivables, v.clientPayables, v.supplierPayables, v.supplierReceivables);
    };
}

} // namespace

void addCentreEntries(ReportRegistry& registry)
{
    registry.addScreen(QStringLiteral("disp6"), ScreenId::Showallfact);
    registry.addScreen(QStringLiteral("r040"), ScreenId::Showallfactb);
    registry.addScreen(QStringLiteral("Stoore1"), ScreenId::Trackstore);
    registry.addDialog(QStringLiteral("disp5"), [](const ReportRun& run) { StoreChartsDialog::open(run); });
    registry.addDocument(QStringLiteral("mal"), worth(reportdata::StockValue::Cost, &boxpdfs::Boxpdf2));
    registry.addDocument(QStringLiteral("mal1"), worth(reportdata::StockValue::SellingPrice, &boxpdfs::zakat));
}

} // namespace reportentries
