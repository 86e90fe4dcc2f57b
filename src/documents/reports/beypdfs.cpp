/*
 * Builds the purchase reports as A4 documents and writes them to files. Most reports fill a
 * ReportSpec with columns, rows and totals and pass it to reportA4; the three invoice lists go
 * through the invoice list layout shared with other reports, told apart by the member they pass.
 * Each report comes as a pair, one function that builds the document and one that writes it, so a
 * layout can be built without touching the disk. Cells are matched to columns by position, so a
 * column added or moved needs the same change in its rows. The sums are printed as the report data
 * gives them; none is added up here.
 */
#include "documents/reports/beypdfs.h"

#include "base/money.h"
#include "documents/common/numbertext.h"
#include "documents/reports/invoicelistdocs.h"

namespace beypdfs {
namespace {

using doc::Direction;
using purchases::codes::PayType;
using reports::CellKind;
using reports::ReportColumn;
using reports::figureColumn;
using reports::textColumn;
using reports::ReportSpec;
using reports::StripLine;
using reports::TotalCell;

// The common start of the reports built here: the shop heading and a column of row numbers. The
// decimals come with the frame, which is why each report reads spec.places only after this call.
ReportSpec frameOf(const DocumentHead& head, const QString& title)
{
    ReportSpec spec = reports::reportFrame(head, title, reports::Heading::Shop);
    spec.numbered = true;
    spec.numberHeadingFont = doc::Font::Default;
    return spec;
}

// A date or a barcode: in the default font, shrunk to fit.
ReportColumn recordColumn(const QString& heading, double width = 0)
{
    // Starts as a figure column and changes only the kind, so whatever else figureColumn sets
    // stays the same for both.
    ReportColumn c = figureColumn(heading, width);
    c.kind = CellKind::Record;
    return c;
}

TotalCell amountCell(const QString& text, double width, double size)
{
    return reports::amountBox(text, width, {}, size);
}

TotalCell captionCell(const QString& text, double width, double size)
{
    return reports::labelBox(text, width, size);
}

// The row of sums under the product tables: from the right the caption,
// the quantity, the cost.
std::vector<TotalCell> sumsRow(double cost, double quantity, int places)
{
    // The cells stand in reading order from the right, while the parameters come cost first. The
    // quantity has its own number of places; only the cost follows the shop's.
    return {captionCell(QStringLiteral("الإجمالي"), 200, 12), amountCell(doctext::amountText(quantity, money::quantityPlaces), 80, 16),
            amountCell(doctext::money(cost, places), 110, 16)};
}

// A grey box of an amount and its caption, as the movement report closes.
StripLine amountLine(double amount, int places, const QString& caption, bool red = false)
{
    TotalCell box = amountCell(doctext::money(amount, places), 162, 12);
    // Switched off after the box is made, so these boxes differ from the cells of the totals row,
    // which keep the setting amountBox gives them.
    box.shrink = false;
    if (red)
        box.color = reports::totalRed();
    return StripLine{{box}, caption};
}

} // namespace

// The one report here that spells its total in words, hence the extra parameter. The total cost
// appears three times: in words, as a figure in the totals row and in red in the closing strip.
doc::Document pdfbey1Document(const reportdata::PurchaseMovement& report, const DocumentHead& head,
                              const reports::CurrencyWords& words)
{
    ReportSpec spec = frameOf(head, QStringLiteral("التقرير  : حركة المشتريات  "));
    const int places = spec.places;
    spec.columns = {recordColumn(QStringLiteral("التاريخ")), textColumn(QStringLiteral("اسم المنتج"), 0),
                    figureColumn(QStringLiteral("المبلغ")), figureColumn(QStringLiteral("الكمية")),
                    figureColumn(QStringLiteral("الإجمالي"))};
    // Goes by position: the product name is the second column and the only one with a flex share.
    // If the columns are reordered, this index has to follow.
    spec.columns[1].flex = 1.0;
    spec.rows.reserve(size_t(report.rows.size()));
    // Cells in the order of the columns: date, name, price, quantity, total. Price and total use
    // the shop's decimals, the quantity the fixed quantity places.
    for (const reportdata::PurchaseLine& l : report.rows)
        spec.rows.push_back({l.date, l.pname, doctext::money(l.prix, places), doctext::amountText(l.qunt, money::quantityPlaces),
                             doctext::money(l.total, places)});
    // From the right: the cost in words, the quantity, the cost.
    spec.totals = {reports::wordsCell(report.totalCost, places, words, 385),
                   amountCell(doctext::amountText(report.totalQuantity, money::quantityPlaces), 80, 16),
                   amountCell(doctext::money(report.totalCost, places), 110, 16)};
    // Discount and tax are shown for information beside the total cost; nothing is added or taken
    // off here. The strip is given the spec, so it is built once the rest of the spec is filled.
    spec.closing = {reports::totalsStrip({amountLine(report.discount, places, QStringLiteral("الخصم(-)")),
                                          amountLine(report.tax, places, QStringLiteral("الضريبة(+)")),
                                          amountLine(report.totalCost, places, QStringLiteral("الإجمالي"), true)},
                                         spec)};
    return reports::reportA4(spec);
}

Result<QString> pdfbey1(arabicwords::Unit& unit, arabicwords::Unit& subunit, const reportdata::PurchaseMovement& report,
                        const DocumentHead& head)
{
    // Comes first because the document needs the words. The two units are the caller's and are
    // passed on to be filled; a missing word is a failure, and then no document is built or
    // written.
    auto words = reports::readCurrencyWords(unit, subunit, reports::MissingWord::Fails);
    if (!words)
        return words.failure();
    return reports::writeReport(pdfbey1Document(report, head, words.value()));
}

// One row per product, with the barcode as the first column. Unlike the movement report it has no
// price column, as a row sums up a product and not a single purchase.
doc::Document pdfbey2Document(const reportdata::PurchasesByProduct& report, const DocumentHead& head)
{
    ReportSpec spec = frameOf(head, QStringLiteral(" التقرير  : حركة بالمشتريات حسب الصنف "));
    const int places = spec.places;
    spec.columns = {recordColumn(QStringLiteral("رقم المنتج")), textColumn(QStringLiteral("اسم المنتج")),
                    figureColumn(QStringLiteral("الكمية")), figureColumn(QStringLiteral("الإجمالي"))};
    spec.columns[1].flex = 1.0;
    spec.rows.reserve(size_t(report.rows.size()));
    // The barcode is written as a plain whole number, without the grouping or decimals that the
    // money text might add.
    for (const reportdata::ProductPurchase& r : report.rows)
        spec.rows.push_back({QString::number(r.brc), r.name, doctext::amountText(r.qunt, money::quantityPlaces), doctext::money(r.total, places)});
    spec.totals = sumsRow(report.totalCost, report.totalQuantity, places);
    return reports::reportA4(spec);
}

Result<QString> pdfbey2(const reportdata::PurchasesByProduct& report, const DocumentHead& head)
{
    return reports::writeReport(pdfbey2Document(report, head));
}

// Takes the same row of sums as the report by product, so a change to sumsRow shows in both. There
// is no date or barcode column here.
doc::Document pdfbey3Document(const reportdata::CategoryGroups& report, const DocumentHead& head)
{
    ReportSpec spec = frameOf(head, QStringLiteral(" التقرير  : حركة بالمشتريات حسب التصنيف "));
    const int places = spec.places;
    spec.columns = {textColumn(QStringLiteral("التصنيف")), figureColumn(QStringLiteral("الكمية")),
                    figureColumn(QStringLiteral("الإجمالي"))};
    // The category is the first column, so the flex share goes to index 0 and not 1 as in the two
    // reports above.
    spec.columns[0].flex = 1.0;
    spec.rows.reserve(size_t(report.rows.size()));
    for (const reportdata::CategoryLine& r : report.rows)
        spec.rows.push_back({r.cls, doctext::amountText(r.qunt, money::quantityPlaces), doctext::money(r.total, places)});
    spec.totals = sumsRow(report.total, report.quantity, places);
    return reports::reportA4(spec);
}

Result<QString> pdfbey3(const reportdata::CategoryGroups& report, const DocumentHead& head)
{
    return reports::writeReport(pdfbey3Document(report, head));
}

// The text names the payment type in the heading of the report; the leading and trailing spaces
// are part of it.
QString titleOfType(PayType type)
{
    switch (type) {
    case PayType::Cash:
        return QStringLiteral(" التقرير  :المشتريات نقدا ");
    case PayType::Term:
        return QStringLiteral(" التقرير  :المشتريات اجل ");
    case PayType::Card:
        return QStringLiteral(" التقرير  :المشتريات بطاقة ");
    case PayType::Cheque:
        return QStringLiteral(" التقرير  :المشتريات شيك ");
    // An order has no title in this report and leaves the switch for the empty text below, as
    // would a value outside the enumeration. Without a default branch, a compiler that checks
    // switches can point out a type added later.
    case PayType::Order:
        break;
    }
    return QString();
}

// The type only chooses the title. The rows are not filtered by it, so the caller has to pass the
// report data of that same type.
doc::Document pdfbey4Document(const reportdata::PurchasesOfType& report, const DocumentHead& head, PayType type)
{
    ReportSpec spec = frameOf(head, titleOfType(type));
    const int places = spec.places;
    // From the right: number, date, supplier, total.
    spec.columns = {figureColumn(QStringLiteral("رقم الفاتورة "), 40), figureColumn(QStringLiteral("تاريخها"), 40),
                    textColumn(QStringLiteral("اسم المورد"), 120), figureColumn(QStringLiteral("الإجمالي"), 120)};
    spec.rows.reserve(size_t(report.rows.size()));
    for (const reportdata::TypedPurchase& r : report.rows)
        spec.rows.push_back({QString::number(r.factid), r.date, r.mord, doctext::money(r.total, places)});
    // A caption and one sum. The widths are written out by hand and not derived from the columns
    // above, so check them when a column changes.
    spec.totals = {captionCell(QStringLiteral("الإجمالي"), 206, 12), amountCell(doctext::money(report.total, places), 190, 16)};
    return reports::reportA4(spec);
}

Result<QString> pdfbey4(const reportdata::PurchasesOfType& report, const DocumentHead& head, PayType type)
{
    return reports::writeReport(pdfbey4Document(report, head, type));
}

// Covers the payment types together, so each row names its own type and shows paid and rest beside
// the total.
doc::Document pdfbey7Document(const reportdata::PurchasesAllMethods& report, const DocumentHead& head)
{
    ReportSpec spec = frameOf(head, QStringLiteral(" التقرير  :المشتريات -كل طرق الدفع "));
    const int places = spec.places;
    // From the right: number, date and time, type, paid, rest, total.
    spec.columns = {figureColumn(QStringLiteral("رقم الفاتورة "), 40), figureColumn(QStringLiteral("تاريخها"), 40),
                    textColumn(QStringLiteral("نوعها"), 40),           figureColumn(QStringLiteral("المدفوع"), 60),
                    figureColumn(QStringLiteral(" الباقي"), 60),       figureColumn(QStringLiteral("الإجمالي"), 80)};
    spec.rows.reserve(size_t(report.rows.size()));
    // Date and time share one cell on two lines, so the row has six cells for six columns although
    // it shows seven values.
    for (const reportdata::MethodPurchase& r : report.rows)
        spec.rows.push_back({QString::number(r.factid), r.date + QLatin1Char('\n') + r.time, reportdata::purchaseTypeText(r.type),
                             doctext::money(r.paye, places), doctext::money(r.rest, places),
                             doctext::money(r.total, places)});
    // The caption comes first, then the sums in the order of the last three columns: paid, rest,
    // total. Swapping those columns means swapping these cells.
    spec.totals = {captionCell(QStringLiteral("الإجمالي"), 206, 18), amountCell(doctext::money(report.paye, places), 95, 16),
                   amountCell(doctext::money(report.rest, places), 95, 16),
                   amountCell(doctext::money(report.total, places), 127, 16)};
    return reports::reportA4(spec);
}

Result<QString> pdfbey7(const reportdata::PurchasesAllMethods& report, const DocumentHead& head)
{
    return reports::writeReport(pdfbey7Document(report, head));
}

// One row per supplier with what was bought and what was returned. Only the purchases get a sum at
// the foot; the returned amounts are shown per supplier alone.
doc::Document pdfbey8Document(const reportdata::PurchasesBySupplier& report, const DocumentHead& head)
{
    ReportSpec spec = frameOf(head, QStringLiteral(" التقرير  :المشتريات حسب المورد "));
    // Replaces the width of the row number column that came with the frame; the other reports here
    // keep the frame's.
    spec.numberWidth = 15;
    // From the right: phone, supplier, returned, total; the sums in plain
    // number text, the grand total in money text.
    spec.columns = {figureColumn(QStringLiteral("رقم الهاتف"), 40), textColumn(QStringLiteral("اسم المورد"), 60),
                    figureColumn(QStringLiteral(" المرتجع"), 60), figureColumn(QStringLiteral("الإجمالي"), 80)};
    spec.rows.reserve(size_t(report.rows.size()));
    for (const reportdata::SupplierPurchase& r : report.rows)
        spec.rows.push_back({r.phone, r.mord, doctext::amount(r.sumTotalReturn, spec.places), doctext::amount(r.sumTotal, spec.places)});
    spec.totals = {captionCell(QStringLiteral("الإجمالي"), 175, 18),
                   amountCell(doctext::money(report.total, spec.places), 80, 16)};
    return reports::reportA4(spec);
}

Result<QString> pdfbey8(const reportdata::PurchasesBySupplier& report, const DocumentHead& head)
{
    return reports::writeReport(pdfbey8Document(report, head));
}

// Gives a Result where the reports above give a plain document, because the shared list layout can
// fail. The member passed is all that sets the three lists apart.
Result<doc::Document> allfactbcanceldDocument(const QList<reportdata::InvoiceSheet>& sheets, const DocumentHead& head)
{
    return shoppdf::invoiceListDocument(sheets, head, shoppdf::cancelledPurchasesMember());
}

Result<QString> allfactbcanceld(const QList<reportdata::InvoiceSheet>& sheets, const QString& date, const QString& time,
                                const QString& logo)
{
    // The document goes on unchecked as a Result, so a failure to build reaches writeReport
    // instead of being tested here. The head is made from date, time and logo at this point, while
    // the reports above receive it ready.
    return reports::writeReport(allfactbcanceldDocument(sheets, reports::headOf(date, time, logo)));
}

// Purchase orders go through the same list layout as invoices, so a change to that layout shows in
// all three lists.
Result<doc::Document> dsplyprxDocument(const QList<reportdata::InvoiceSheet>& sheets, const DocumentHead& head)
{
    return shoppdf::invoiceListDocument(sheets, head, shoppdf::purchaseOrdersMember());
}

Result<QString> dsplyprx(const QList<reportdata::InvoiceSheet>& sheets, const QString& date, const QString& time,
                         const QString& logo)
{
    return reports::writeReport(dsplyprxDocument(sheets, reports::headOf(date, time, logo)));
}

// The caller decides which invoices are listed: the sheets are passed on as they come, with no
// filter or sorting here.
Result<doc::Document> allfactbDocument(const QList<reportdata::InvoiceSheet>& sheets, const DocumentHead& head)
{
    return shoppdf::invoiceListDocument(sheets, head, shoppdf::purchaseInvoicesMember());
}

Result<QString> allfactb(const QList<reportdata::InvoiceSheet>& sheets, const QString& date, const QString& time,
                         const QString& logo)
{
    return reports::writeReport(allfactbDocument(sheets, reports::headOf(date, time, logo)));
}

} // namespace beypdfs
