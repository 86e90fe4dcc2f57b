/*
 * Provides the purchase reports: a menu dialog for the period and three documents registered
 * directly. Most dialog entries hold a ReportRunner::Make, which fetches rows and lays them out
 * when runReport calls it under the progress dialog; the report centre's own runner is not used
 * here. The direct documents pass through sheets(), which joins an invoice-sheet fetch to a layout
 * taking the print date, time and logo instead of a document head. On both paths a failed fetch is
 * returned before the layout starts.
 */
#include "base/texts/s.h"
#include "documents/reports/beypdfs.h"
#include "documents/reports/invoicelistdocs.h"
#include "domain/reports/purchasereports.h"
#include "ui/reports/entries/entries.h"
#include "ui/reports/entries/periodreport.h"
#include "ui/reports/purchaseexport.h"
#include "ui/reports/reportregistry.h"
#include "ui/shell/loadingdialogmanager.h"
#include "ui/widgets/openwritten.h"
#include "ui/widgets/reportmenudialog.h"
#include "ui/widgets/snackbar.h"

#include <QDebug>

namespace reportentries {
namespace {

using purchases::codes::PayType;

// Kept apart from report() because pdfbey1 takes the currency unit and subunit besides the rows
// and the head.
ReportRunner::Make movementReport(SqlDb& db, const ReportContext& context)
{
    return [&db, &context]() -> Result<QString> {
        auto rows = reportdata::purchaseMovement(db, context.period);
        if (!rows)
            return rows.failure();
        // The layout gets local copies, so the units in the shared context stay as they are.
        arabicwords::Unit unit = context.currencyUnit;
        arabicwords::Unit subunit = context.currencySubunit;
        return beypdfs::pdfbey1(unit, subunit, rows.value(), headOf(context));
    };
}

// type goes to both the fetch and the layout, and is captured by value since the closure runs
// after this call has returned. db and context are held by reference and must outlive the closure.
ReportRunner::Make typeReport(SqlDb& db, const ReportContext& context, PayType type)
{
    return [&db, &context, type]() -> Result<QString> {
        auto rows = reportdata::purchasesOfType(db, context.period, type);
        if (!rows)
            return rows.failure();
        return beypdfs::pdfbey4(rows.value(), headOf(context), type);
    };
}

// The runner of the dialog's documents: the job under the progress dialog;
// once written, the dialog closes and the document opens; a failure of any
// kind keeps the dialog for another choice and says so once.
void runReport(ReportMenuDialog& dialog, QWidget* screen, const ReportRunner::Make& make)
{
    const Result<QString> written = LoadingDialogManager::runWithLoadingDialog(
        &dialog,
        [&]() -> Result<QString> {
            // A FailureError thrown by the fetch or the layout becomes an ordinary failed Result
            // here, so the check after the job handles thrown and returned failures in one branch.
            try {
                return make();
            } catch (const FailureError& e) {
                return e.failure();
            }
        },
        S::reports_makingReportWait());
    if (!written) {
        // The log gets the detail and the user a general text, shown on the dialog because it is
        // still open.
        qWarning().noquote() << "purchase report:" << written.failure().detail;
        snackbar::showError(&dialog, S::reports_reportFailed());
        return;
    }
    // From here on the screen is the parent for opening the document, since the dialog is closing
    // and deletes itself.
    dialog.accept();
    openwritten::open(screen, written, QStringLiteral("purchase report"));
}

void openPurchaseDialog(const ReportRun& run)
{
    QWidget* screen = run.screen;
    SqlDb& db = run.db;
    const ReportContext& context = run.context;

    // Only the screen pointer and make are stored, both by value; the dialog is passed in when the
    // entry is chosen.
    auto document = [screen](ReportRunner::Make make) {
        return [screen, make](ReportMenuDialog& dialog) { runReport(dialog, screen, make); };
    };
    const QList<ReportMenuDialog::Entry> entries{
        {S::r30(), document(movementReport(db, context)), QColor(0x3B82F6)},
        {S::r030(), document(report(db, context, &reportdata::purchasesByProduct, &beypdfs::pdfbey2)), QColor(0x10B981)},
        {S::r031(), document(report(db, context, &reportdata::purchasesByCategory, &beypdfs::pdfbey3)), QColor(0x8B5CF6)},
        {S::r032(), document(typeReport(db, context, PayType::Cash)), QColor(0xF59E0B)},
        {S::r033(), document(typeReport(db, context, PayType::Term)), QColor(0xEF4444)},
        {S::r034(), document(typeReport(db, context, PayType::Card)), QColor(0x06B6D4)},
        {S::r035(), document(typeReport(db, context, PayType::Cheque)), QColor(0xEC4899)},
        {S::r036(), document(report(db, context, &reportdata::purchasesAllMethods, &beypdfs::pdfbey7)), QColor(0x6366F1)},
        {S::r037(), document(report(db, context, &reportdata::purchasesBySupplier, &beypdfs::pdfbey8)), QColor(0x14B8A6)},
        {S::r038(),
         [screen, &db, &context](ReportMenuDialog& dialog) { purchaseexport::exportToExcel(dialog, screen, db, context); },
         QColor(0x16A34A), true},
    };
    auto* dialog = new ReportMenuDialog(screen, S::r30(), entries, ReportMenuDialog::Look::Tiles);
    dialog->setObjectName(QStringLiteral("purchaseReportsDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// A per-entry document of the period: its sheets, then its layout with the
// report centre's print stamp.
using Sheets = Result<QList<reportdata::InvoiceSheet>> (*)(SqlDb&, const reportdata::Period&);
using SheetLayout = Result<QString> (*)(const QList<reportdata::InvoiceSheet>&, const QString&, const QString&,
                                        const QString&);

// Fixes the leading argument of allfactreturnedpdf at 1 so that the rest fits SheetLayout. The
// returned sales pass 0 to the same function.
Result<QString> returnedPurchases(const QList<reportdata::InvoiceSheet>& sheets, const QString& date,
                                  const QString& time, const QString& logo)
{
    return shoppdf::allfactreturnedpdf(1, sheets, date, time, logo);
}

ReportRegistry::Document sheets(Sheets fetch, SheetLayout layout)
{
    // The closure stores two plain function pointers and takes everything else from the run it is
    // given, so the period and print stamp are those of the moment the document is asked for.
    return [fetch, layout](const ReportRun& run) -> Result<QString> {
        const ReportContext& c = run.context;
        auto rows = fetch(run.db, c.period);
        if (!rows)
            return rows.failure();
        return layout(rows.value(), c.printDate, c.printTime, c.logo());
    };
}

} // namespace

// Keys: r30, r041, r042, r043.
void addPurchaseReportEntries(ReportRegistry& registry)
{
    registry.addDialog(QStringLiteral("r30"), &openPurchaseDialog);
    registry.addDocument(QStringLiteral("r041"), sheets(&reportdata::purchaseReturns, &returnedPurchases));
    registry.addDocument(QStringLiteral("r042"), sheets(&reportdata::cancelledPurchases, &beypdfs::allfactbcanceld));
    registry.addDocument(QStringLiteral("r043"), sheets(&reportdata::purchaseOrders, &beypdfs::dsplyprx));
}

} // namespace reportentries
