/*
 * Turns the purchases of a report period into an xlsx file in a folder the user chooses.
 * exportToExcel runs toexcel under a progress dialog and acts on its Result: a failure keeps the
 * report dialog open with an error bar, anything else closes it. toexcel reads, builds the sheet,
 * asks for the folder and writes, in that order.
 */
#include "ui/reports/purchaseexport.h"

#include "base/texts/s.h"
#include "domain/reports/purchasereports.h"
#include "platform/spreadsheet/xlsxwriter.h"
#include "ui/shell/loadingdialogmanager.h"
#include "ui/widgets/exportfiles.h"
#include "ui/widgets/reportmenudialog.h"
#include "ui/widgets/snackbar.h"

#include <QColor>
#include <QDebug>

namespace purchaseexport {
namespace {

const QColor lightRed(0xFF, 0xCD, 0xD2);
const QColor green(0x4C, 0xAF, 0x50);
constexpr int messageMs = 5000;

} // namespace

Result<QString> toexcel(QWidget* parent, QWidget* notify, SqlDb& db, const ReportContext& context)
{
    // Read before the folder is asked for, so a failed read returns without opening the chooser.
    auto rows = reportdata::purchasesToExport(db, context.period);
    if (!rows)
        return rows.failure();
    const spreadsheet::Sheet sheet = reportdata::purchaseSheet(rows.value());
    const QString folder = exportfiles::chooseFolder(parent);
    // Cancelling counts as success with an empty path, so exportToExcel closes the dialog then
    // too; a caller that needs the file must test the path.
    if (folder.isEmpty()) {
        snackbar::show(notify, QStringLiteral("The operation canceled"), lightRed, messageMs);
        return QString();
    }
    const QString path =
        folder + QLatin1Char('/') + reportdata::purchaseExportFileName(context.printDate, context.printTime);
    if (Status written = spreadsheet::writeWorkbook(path, {sheet}); !written)
        return written.failure();
    snackbar::show(notify, QStringLiteral("Excel file generated and saved at: ") + path, green, messageMs);
    return path;
}

void exportToExcel(ReportMenuDialog& dialog, QWidget* screen, SqlDb& db, const ReportContext& context)
{
    const Result<QString> done = LoadingDialogManager::runWithLoadingDialog(
        &dialog,
        [&]() -> Result<QString> {
            // A thrown FailureError becomes an ordinary failed result, so it meets the same check
            // below as a returned one.
            try {
                return toexcel(&dialog, screen, db, context);
            } catch (const FailureError& e) {
                return e.failure();
            }
        },
        S::reports_exportingExcel());
    if (!done) {
        qWarning().noquote() << "purchase export:" << done.failure().detail;
        snackbar::showError(&dialog, S::reports_exportFailed());
        return;
    }
    // The bar of toexcel stands on the report centre and says the outcome;
    // the dialog goes, and with it nothing else is shown.
    dialog.accept();
}

} // namespace purchaseexport
