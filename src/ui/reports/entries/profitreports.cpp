/*
 * Offers the profit reports of a period as a menu dialog with six entries. Five pair a fetch with
 * its layout through report(), and the shared runner executes the pair when the entry is chosen.
 * The sixth swaps the dialog for a category picker, whose choice goes to categoryReport. Building
 * the entries reads no rows; that happens when a report is run.
 */
#include "base/texts/s.h"
#include "documents/reports/profitpdf.h"
#include "domain/reports/profit.h"
#include "ui/reports/categorypicker.h"
#include "ui/reports/entries/entries.h"
#include "ui/reports/entries/periodreport.h"
#include "ui/reports/reportregistry.h"
#include "ui/widgets/reportmenudialog.h"

namespace reportentries {
namespace {

// report() cannot serve here: it passes its fetch and its layout two arguments each, while both
// calls below also need the category, which may be an empty optional.
Result<QString> categoryReport(SqlDb& db, const ReportContext& context, const std::optional<QString>& category)
{
    auto rows = reportdata::profitOfCategory(db, context.period, category);
    if (!rows)
        return rows.failure();
    return shoppdf::arbahbycalsspdf(rows.value(), headOf(context), category);
}

void openProfitDialog(const ReportRun& run)
{
    QWidget* screen = run.screen;
    SqlDb& db = run.db;
    const ReportContext& context = run.context;
    ReportRunner& runner = run.runner;
    const QSize screenSize = run.screenSize;

    // Entries 1 to 5 run their document and leave the dialog open.
    auto document = [&runner](ReportRunner::Make make) {
        // make is held by value because this handler runs after openProfitDialog has returned.
        // runner refers to the object behind run.runner, which must outlive the dialog.
        return [&runner, make](ReportMenuDialog& dialog) { runner.run(&dialog, make); };
    };
    const QList<ReportMenuDialog::Entry> entries{
        {S::r0291(), document(report(db, context, &reportdata::profitByProduct, &shoppdf::arbahpdf)), QColor(0x10B981)},
        {S::r0292(), document(report(db, context, &reportdata::profitByCategory, &shoppdf::getarhabcalsspdf)),
         QColor(0x3B82F6)},
        {S::r0293(), document(report(db, context, &reportdata::salesAndProfit, &shoppdf::getarhabcalsspdf2)),
         QColor(0x8B5CF6)},
        {S::r0294(), document(report(db, context, &reportdata::profitByInvoice, &shoppdf::getarhabfactpdf)),
         QColor(0xF59E0B)},
        {S::r7(), document(report(db, context, &reportdata::profitByCustomer, &shoppdf::getarhabamilpdf)), QColor(0xEF4444)},
        // Entry 6 closes the dialog for the category picker.
        {S::r8(),
         [screen, &db, &context, screenSize](ReportMenuDialog& dialog) {
             // The picker is opened on the screen, not on the dialog, because the dialog is
             // deleted once closed.
             dialog.accept();
             CategoryPicker::open(screen, screenSize, CategoryPicker::Load([&db] { return reportdata::productCategories(db); }),
                                  [&db, &context](const std::optional<QString>& category) {
                                      return categoryReport(db, context, category);
                                  });
         },
         QColor(0x06B6D4)},
    };
    auto* dialog = new ReportMenuDialog(screen, S::r029(), entries, ReportMenuDialog::Look::Tiles);
    dialog->setObjectName(QStringLiteral("profitReportsDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace

// Keys: r029.
void addProfitReportEntries(ReportRegistry& registry)
{
    registry.addDialog(QStringLiteral("r029"), &openProfitDialog);
}

} // namespace reportentries
