/*
 * Provides the sales reports: a menu dialog for the period and five documents registered directly.
 * Nearly all of them go through fetchAndLay, which runs a query and hands its rows to a layout, or
 * returns the query's failure. The dialog's document entries wrap such functions for the shared
 * runner, while its other entries open a further screen, show the user chooser or write a
 * spreadsheet. Those handlers run after openSalesDialog has returned, so they hold copies or
 * references to objects that outlive it.
 */
#include "base/texts/s.h"
#include "documents/reports/invoicelistdocs.h"
#include "documents/reports/salesreportdocs.h"
#include "domain/reports/returnlists.h"
#include "domain/reports/salesreports.h"
#include "domain/sales/salecodes.h"
#include "platform/spreadsheet/xlsxwriter.h"
#include "ui/reports/entries/entries.h"
#include "ui/reports/pushoverdialog.h"
#include "ui/reports/reportregistry.h"
#include "ui/reports/userchooser.h"
#include "ui/widgets/exportfiles.h"
#include "ui/widgets/reportmenudialog.h"
#include "ui/widgets/snackbar.h"

#include <QPointer>
#include <QTimer>

namespace reportentries {
namespace {

// The qualified call goes to the six-argument reports::headOf, not back to this function. The head
// it returns also carries places, which periodSales and the two tax reports hand to their queries.
reports::DocumentHead headOf(const ReportContext& c)
{
    return reports::headOf(c.period.from, c.period.to, c.printDate, c.printTime, c.logo(), c.storeName);
}

// The payment type of an invoice in the interface language; none for a
// code outside the four.
QString typeText(int type)
{
    // Passed by pointer to both the all-sales document and the spreadsheet, so the two name
    // payment types alike. An unknown code yields a null string, not a failure.
    switch (type) {
    case sales::codes::cheque:
        return S::Check();
    case sales::codes::card:
        return S::Card();
    case sales::codes::credit:
        return S::cdidi();
    case sales::codes::cash:
        return S::Cash();
    default:
        return QString();
    }
}

// A report of the dialog or a tile: its fetch, then its layout.
template <typename Fetch, typename Layout>
Result<QString> fetchAndLay(Fetch fetch, Layout layout)
{
    // Both callables are called at most once and before this function returns, which is why
    // callers may capture their locals by reference. After a failed fetch the layout is not
    // called.
    auto rows = fetch();
    if (!rows)
        return rows.failure();
    return layout(rows.value());
}

Result<QString> periodSales(SqlDb& db, const ReportContext& c)
{
    // Built before the fetch because the query needs head.places; the layout then uses the same
    // head.
    const reports::DocumentHead head = headOf(c);
    return fetchAndLay([&] { return reportdata::periodSales(db, c.period, head.places); },
                       [&](const reportdata::PeriodSales& s) {
                           arabicwords::Unit unit = c.currencyUnit;
                           arabicwords::Unit subunit = c.currencySubunit;
                           return shoppdf::pdfshop1(s, head, unit, subunit);
                       });
}

Result<QString> salesByCategory(SqlDb& db, const ReportContext& c)
{
    return fetchAndLay([&] { return reportdata::salesByCategory(db, c.period); },
                       [&](const reportdata::CategoryGroups& g) { return shoppdf::pdfshop3(g, headOf(c)); });
}

// type goes to both the query and the layout, so the document is laid out for the type its rows
// were read for.
Result<QString> salesOfType(SqlDb& db, const ReportContext& c, int type)
{
    return fetchAndLay([&] { return reportdata::salesOfType(db, c.period, type); },
                       [&](const reportdata::SaleInvoices& s) { return shoppdf::pdfshop4(type, s, headOf(c)); });
}

Result<QString> allSales(SqlDb& db, const ReportContext& c)
{
    // std::nullopt in place of a code asks for the invoices without naming a payment type. The
    // layout therefore gets typeText to name the type of an invoice.
    return fetchAndLay([&] { return reportdata::salesOfType(db, c.period, std::nullopt); },
                       [&](const reportdata::SaleInvoices& s) { return shoppdf::pdfshop7(s, headOf(c), &typeText); });
}

Result<QString> salesByCustomer(SqlDb& db, const ReportContext& c)
{
    return fetchAndLay([&] { return reportdata::salesByCustomer(db, c.period); },
                       [&](const reportdata::SalesByCustomer& s) { return shoppdf::pdfshop8(s, headOf(c)); });
}

// The query finds the sales by the user's id; the name is used for the layout alone.
Result<QString> salesOfUser(SqlDb& db, const ReportContext& c, const UserChooser::User& user)
{
    return fetchAndLay([&] { return reportdata::salesOfUser(db, c.period, user.id); },
                       [&](const reportdata::SaleInvoices& s) { return shoppdf::factsbyusers(user.name, s, headOf(c)); });
}

// The user chooser: the users read, the dialog closed, the chooser shown.
void openUserChooser(const ReportRun& run, ReportMenuDialog& dialog)
{
    auto users = UserChooser::users(run.db);
    // The dialog closes whether or not the users could be read, so the error below is shown on the
    // screen instead.
    dialog.accept();
    if (!users) {
        snackbar::showError(run.screen, users.failure().userText());
        return;
    }
    SqlDb& db = run.db;
    const ReportContext& context = run.context;
    ReportRunner& runner = run.runner;
    // The callback outlives this call, so it captures db, context and runner, which live on
    // elsewhere, and not run itself.
    auto* chooser = new UserChooser(run.screen, run.screenSize, users.value(),
                                    [&db, &context, &runner](const UserChooser::User& user, UserChooser& self) {
                                        // The chooser passes itself in and takes the dialog's
                                        // place in the runner, since the menu dialog was closed
                                        // above.
                                        runner.run(&self, [&] { return salesOfUser(db, context, user); });
                                    });
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->open();
}

// The spreadsheet of the period's sales in a folder the user picks; its
// two notices, the second (the path, or nothing after a cancel) once the
// first has gone.
void exportSales(const ReportRun& run, ReportMenuDialog& dialog)
{
    const QColor green(0x2E, 0x7D, 0x32);
    const QColor lightRed(0xE5, 0x73, 0x73);
    constexpr int noticeMs = 5000;
    // Read before the folder is asked for, so a failed query ends the export without troubling the
    // user with a choice.
    auto invoices = reportdata::salesOfType(run.db, run.context.period, std::nullopt);
    if (!invoices) {
        snackbar::showError(&dialog, invoices.failure().userText());
        return;
    }
    const spreadsheet::Sheet sheet = reportdata::salesSheet(invoices.value(), &typeText);
    const QString folder = exportfiles::chooseFolder(&dialog);
    QString path;
    // An empty folder means the user cancelled. path then stays empty, and the second notice below
    // shows that empty text.
    if (folder.isEmpty()) {
        snackbar::show(&dialog, QStringLiteral("The operation canceled"), lightRed, noticeMs);
    } else {
        // Qt accepts '/' as the separator on every platform. A folder of "/home/reports" gives
        // "/home/reports/" followed by the file name made from the print date and time.
        path = folder + QLatin1Char('/') +
               reportdata::salesSheetFileName(run.context.printDate, run.context.printTime);
        // A failed write returns before the timer is started, so the error is not followed by a
        // second notice.
        if (Status written = spreadsheet::writeWorkbook(path, {sheet}); !written) {
            snackbar::showError(&dialog, written.failure().userText());
            return;
        }
        snackbar::show(&dialog, QStringLiteral("Excel file generated and saved at: ") + path, green, noticeMs);
    }
    QPointer<QWidget> alive(&dialog);
    // The delay equals the display time of the first notice, 5000 ms, so the second follows it.
    // With the dialog as context object, Qt drops the call if the dialog is destroyed in the
    // meantime.
    QTimer::singleShot(noticeMs, &dialog, [alive, path, green] {
        if (alive)
            snackbar::show(alive, path, green, noticeMs);
    });
}

void openSalesDialog(const ReportRun& run)
{
    QWidget* screen = run.screen;
    SqlDb& db = run.db;
    const ReportContext& context = run.context;
    ReportRunner& runner = run.runner;
    // The user chooser and the export need a whole ReportRun after this function has returned, so
    // their entries capture this copy and not the caller's reference.
    const ReportRun copy = run;

    auto document = [&runner](std::function<Result<QString>()> make) {
        return [&runner, make](ReportMenuDialog& dialog) { runner.run(&dialog, make); };
    };
    // Turns a function of db and context into one without arguments, the form document() takes.
    // make is copied, because the parameter is gone by the time the entry is chosen.
    auto report = [&db, &context](Result<QString> (*make)(SqlDb&, const ReportContext&)) {
        return [&db, &context, make] { return make(db, context); };
    };
    // Does the same for salesOfType with the payment code bound by value, so one function serves
    // four entries.
    auto ofType = [&db, &context](int type) {
        return [&db, &context, type] { return salesOfType(db, context, type); };
    };
    // The card colours of the report dialogs, in turn.
    static const QColor palette[] = {QColor(0x10B981), QColor(0x3B82F6), QColor(0x8B5CF6), QColor(0xF59E0B),
                                     QColor(0xEF4444), QColor(0x06B6D4), QColor(0x84CC16), QColor(0xEC4899),
                                     QColor(0x6366F1), QColor(0x059669)};
    QList<ReportMenuDialog::Entry> entries{
        {S::r02(), document(report(&periodSales))},
        {S::r03(),
         [screen, &context](ReportMenuDialog& dialog) {
             // This entry writes no document: it passes the period on to another screen, opened
             // from the dialog.
             ScreenArgs args;
             args.period = context.period;
             pushOverDialog(&dialog, screen, ScreenId::Mibasclass, args);
         }},
        {S::r10(), document(report(&salesByCategory))},
        {S::r12(), document(ofType(sales::codes::cash))},
        {S::r13(), document(ofType(sales::codes::credit))},
        {S::r14(), document(ofType(sales::codes::card))},
        {S::r15(), document(ofType(sales::codes::cheque))},
        {S::r015(), document(report(&allSales))},
        {S::r16(), document(report(&salesByCustomer))},
        {S::reports_salesByUser(), [copy](ReportMenuDialog& dialog) { openUserChooser(copy, dialog); }},
        {S::r17(), [copy](ReportMenuDialog& dialog) { exportSales(copy, dialog); }, QColor(), true},
    };
    // Overwrites the colour of all entries, including the blank one given to the export. With
    // eleven entries the index wraps once: entry 10 gets palette[10 % 10], the colour of entry 0.
    // The 10 must match the palette's length, or the lookup would run past its end or skip
    // colours.
    for (int i = 0; i < entries.size(); ++i)
        entries[i].colour = palette[i % 10];
    auto* dialog = new ReportMenuDialog(screen, S::r1(), entries, ReportMenuDialog::Look::Tiles);
    dialog->setObjectName(QStringLiteral("salesReportsDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// The tiles of the sales section that write a document at once.
Result<QString> returnedSales(const ReportRun& run)
{
    const ReportContext& c = run.context;
    return fetchAndLay([&] { return reportdata::returnedSalesInvoices(run.db, c.period); },
                       [&](const QList<reportdata::InvoiceSheet>& s) {
                           // The leading 0 marks the sales side; the returned purchases call the
                           // same layout with 1.
                           return shoppdf::allfactreturnedpdf(0, s, c.printDate, c.printTime, c.logo());
                       });
}

// The layout takes the print date, time and logo separately, so no document head is built here.
Result<QString> cancelledSales(const ReportRun& run)
{
    const ReportContext& c = run.context;
    return fetchAndLay([&] { return reportdata::cancelledSalesInvoices(run.db, c.period); },
                       [&](const QList<reportdata::InvoiceSheet>& s) {
                           return shoppdf::allfactcancelpdf(s, c.printDate, c.printTime, c.logo());
                       });
}

Result<QString> taxesByProduct(const ReportRun& run)
{
    // As in periodSales, the head comes first because the query needs its places.
    const reports::DocumentHead head = headOf(run.context);
    return fetchAndLay([&] { return reportdata::taxByProduct(run.db, run.context.period, head.places); },
                       [&](const reportdata::ProductTaxes& t) { return shoppdf::taxpdf(t, head); });
}

Result<QString> taxesByCustomer(const ReportRun& run)
{
    const reports::DocumentHead head = headOf(run.context);
    return fetchAndLay([&] { return reportdata::taxByCustomer(run.db, run.context.period, head.places); },
                       [&](const reportdata::CustomerTaxes& t) { return shoppdf::gettaxamilpdf(t, head); });
}

Result<QString> editedInvoices(const ReportRun& run)
{
    // This query takes no places, so the head is built inside the layout step, after the rows have
    // been read successfully.
    return fetchAndLay([&] { return reportdata::editedInvoices(run.db, run.context.period); },
                       [&](const QList<reportdata::EditedInvoice>& rows) {
                           return shoppdf::editedfacrpdf(rows, headOf(run.context));
                       });
}

} // namespace

// Keys: Rapoortbey, r4, r0402, r019, t27, r010.
void addSalesReportEntries(ReportRegistry& registry)
{
    // The dialog opener returns nothing and shows its own windows, while the functions given to
    // addDocument return the written file or a failure.
    registry.addDialog(QStringLiteral("Rapoortbey"), &openSalesDialog);
    registry.addDocument(QStringLiteral("r4"), &returnedSales);
    registry.addDocument(QStringLiteral("r0402"), &cancelledSales);
    registry.addDocument(QStringLiteral("r019"), &taxesByProduct);
    registry.addDocument(QStringLiteral("t27"), &taxesByCustomer);
    registry.addDocument(QStringLiteral("r010"), &editedInvoices);
}

} // namespace reportentries
