/*
 * Turns supplier figures into documents and opens them. Each open function passes its data and the
 * stamp's date and time to a generator in gnpdf or rasrap, which returns a written document or a
 * failure. That result goes through openWritten(), the single way out to the viewer. The functions
 * keep no state, so a caller may use them in any order.
 */
#include "ui/suppliers/supplierdocuments.h"

#include "base/arabicwords.h"
#include "base/helpers.h"
#include "documents/parties/gnpdf.h"
#include "documents/parties/rasrap.h"
#include "ui/widgets/openwritten.h"

#include <QDate>
#include <QTime>

namespace supplierdocuments {
namespace {

// The label is read as Latin-1 and joined to a common prefix, for instance "supplier documents:
// owed suppliers", so it must stay plain ASCII.
void openWritten(QWidget* context, const Result<QString>& written, const char* what)
{
    openwritten::open(context, written, QStringLiteral("supplier documents: ") + QLatin1String(what));
}

} // namespace

// The digits are converted after formatting, so the stamp stays in Western digits even where the
// system writes Arabic ones.
Stamp Stamp::now()
{
    return {pos::arabicToEnglishNumbers(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))),
            pos::arabicToEnglishNumbers(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")))};
}

void openOwedDocument(QWidget* context, const QList<suppliers::SupplierOwed>& owed, const Stamp& stamp)
{
    // This generator takes plain rows, so the typed list is converted first; the owing suppliers
    // below are passed on as they are.
    openWritten(context, gnpdf::generateArabicPdff(suppliers::toRows(owed), stamp.date, stamp.time),
                "owed suppliers");
}

void openOwingDocument(QWidget* context, const suppliers::OwingSuppliers& owing, const Stamp& stamp)
{
    openWritten(context, gnpdf::generateArabicPdfff(owing.suppliers, stamp.date, stamp.time, owing.total),
                "owing suppliers");
}

void openRemainingDocument(QWidget* context, const suppliers::RemainingAmounts& remaining, const Stamp& stamp)
{
    // The sums go in as total, rest, paid. They look alike to the compiler, so a swapped pair
    // would build and print under the wrong caption; the invoice summary uses the same order.
    openWritten(context,
                gnpdf::gg(remaining.rows(), stamp.date, stamp.time, remaining.total, remaining.rest, remaining.paye),
                "remaining amounts");
}

void openOpeningBalancesDocument(QWidget* context, const Rows& listed, const Stamp& stamp)
{
    openWritten(context, rasrap::generateArabicPdf33(listed, stamp.date, stamp.time), "opening balances");
}

void openInvoiceSummaryDocument(QWidget* context, const suppliers::InvoiceSummary& summary, const Stamp& stamp,
                                const QString& supplierName)
{
    openWritten(context,
                gnpdf::g1(summary.invoices, stamp.date, stamp.time, supplierName, summary.total, summary.rest,
                          summary.paye),
                "invoice summary");
}

void openInvoiceDetailsDocument(QWidget* context, const suppliers::InvoiceDetails& details, const Stamp& stamp,
                                const QString& supplierName)
{
    // The layout sets the words from the settings row.
    arabicwords::Unit unit{QStringLiteral("دينار")};
    arabicwords::Unit subunit{QStringLiteral("سنتيم")};
    openWritten(context,
                gnpdf::kbir(unit, subunit, details.lineLists, details.totals, stamp.date, stamp.time, supplierName),
                "invoice details");
}

} // namespace supplierdocuments
