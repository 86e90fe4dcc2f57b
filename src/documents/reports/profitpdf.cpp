/*
 * Lays out six profit reports as A4 documents and writes them to file. Each layout takes figures
 * its caller has already gathered, opens a spec with reportFrame, adds columns and rows of
 * ready-made text, puts the totals in a closing strip or a totals row, and hands the spec to
 * reportA4. The frame has to come first, because the decimals, font and title size used afterwards
 * are read back from the spec. Cells are matched to columns by position alone, so a column and its
 * cell must move together. The writer functions at the end build the same documents and pass them
 * to writeReport.
 */
#include "documents/reports/profitpdf.h"

#include "base/money.h"
#include "documents/common/numbertext.h"

namespace shoppdf {
namespace {

using reports::HeadBlock;
using reports::ReportColumn;
using reports::figureColumn;
using reports::textColumn;
using reports::ReportSpec;
using reports::StripLine;
using reports::TotalCell;
using reports::amountBox;
using reports::labelBox;

// The product table of the two product reports, columns from the right.
void productTable(ReportSpec& spec, const QList<reportdata::ProductProfit>& rows)
{
    // The decimals come from the spec, so this must be called after reportFrame has filled it in.
    const int places = spec.places;
    spec.numbered = true;
    // The order here is name, cost, quantity, sales, profit, and the cells pushed below follow it.
    spec.columns = {textColumn(QStringLiteral("اسم المنتج"), 120), figureColumn(QStringLiteral("إجمالي التكلفة"), 60),
                    figureColumn(QStringLiteral("الكميه"), 60), figureColumn(QStringLiteral("إجمالي المبيعات"), 60),
                    figureColumn(QStringLiteral("إجمالي الأرباح"), 100)};
    // Qt sizes are signed while the reservation takes an unsigned count, hence the cast.
    spec.rows.reserve(size_t(rows.size()));
    // Quantities go through amountText with their own fixed number of places, so changing the
    // shop's money decimals does not alter them. An empty list leaves the table without rows, and
    // the strip below it is still printed.
    for (const reportdata::ProductProfit& r : rows)
        spec.rows.push_back({r.name, doctext::money(r.totalcost, places), doctext::amountText(r.qunt, money::quantityPlaces),
                             doctext::money(r.total, places), doctext::money(r.arbah, places)});
}

// Discount, the profit the returns took back and the net profit that takes
// both off, each in a box 140 wide at 12 points.
doc::Node productStrip(const reportdata::ProductProfits& p, const ReportSpec& spec)
{
    const int places = spec.places;
    // The minus signs are only part of the captions: discount and returns are printed as they
    // stand in the figures, and the net is whatever net() works out. Nothing is subtracted here,
    // so a change to the net belongs in ProductProfits. Only the net is given a colour; the empty
    // braces pass none for the other two.
    const std::vector<StripLine> lines{
        {{amountBox(doctext::money(p.discount, places), 140, {}, 12.0)}, QStringLiteral("الخصم(-)")},
        {{amountBox(doctext::money(p.returns, places), 140, {}, 12.0)}, QStringLiteral("أرباح المرتجع(-)")},
        {{amountBox(doctext::money(p.net(), places), 140, reports::accentRed(), 12.0)}, QStringLiteral("صافي الارباح")},
    };
    return reports::totalsStrip(lines, spec);
}

} // namespace

// Builds the profit by product for all the rows handed in, with no filtering or sorting of its
// own. It shares the table and the strip with the one-category report, so a change to either
// helper shows in both.
doc::Document arbahpdfDocument(const reportdata::ProductProfits& profits, const DocumentHead& head)
{
    ReportSpec spec = reports::reportFrame(head, QStringLiteral("التقرير  : تقرير بالارباح حسب الصنف  "));
    // What its cost counts, where the other profit figures cost otherwise.
    spec.extraLines = {reports::reportLine(QStringLiteral("التكلفة حسب المشتريات حتى نهاية الفترة"), spec.font, 12.0)};
    productTable(spec, profits.rows);
    // The strip goes into closing rather than totals because its lines are captioned amounts that
    // do not line up with the table's columns.
    spec.closing = {productStrip(profits, spec)};
    return reports::reportA4(spec);
}

doc::Document arbahbycalsspdfDocument(const reportdata::ProductProfits& profits, const DocumentHead& head,
                                const std::optional<QString>& category)
{
    ReportSpec spec = reports::reportFrame(head, QStringLiteral("التقرير  : تقرير بالارباح لتصنيف  "));
    // The category line stands between the title and the period.
    spec.head = {HeadBlock::Logo, HeadBlock::Header, HeadBlock::Title, HeadBlock::Lines, HeadBlock::Period, HeadBlock::Spacer};
    // With no category the fixed "unclassified" name is printed. A category that is present but
    // empty is printed as it is, because value_or only replaces a missing one. The line takes the
    // title's size, so it reads as a continuation of the title, which ends by announcing a
    // category.
    spec.extraLines = {reports::reportLine(QStringLiteral("التصنيف  : ") + category.value_or(reportdata::unclassified)
                                               + QStringLiteral("  "),
                                           spec.font, spec.variant.titleSize)};
    productTable(spec, profits.rows);
    spec.closing = {productStrip(profits, spec)};
    return reports::reportA4(spec);
}

// The one layout here that adds up cut amounts: the net is worked out from the rows while they are
// being written, not taken from the caller.
doc::Document getarhabcalsspdfDocument(const QList<reportdata::CategoryProfit>& rows, const DocumentHead& head)
{
    ReportSpec spec = reports::reportFrame(head, QStringLiteral(" التقرير  : الارباح حسب التصنيف "), reports::Heading::Shop);
    const int places = spec.places;
    spec.numbered = true;
    spec.numberHeadingFont = doc::Font::Default;
    // The money columns are text columns too, unlike those of the product table, although their
    // cells hold money text.
    spec.columns = {textColumn(QStringLiteral("التصنيف"), 80), textColumn(QStringLiteral("اجمالي النكلفة"), 60),
                    textColumn(QStringLiteral("اجمالي المبيعات"), 60), textColumn(QStringLiteral("إجمالي الارباح"), 120)};
    // The net adds each row's profit cut to the shop's places; the rows
    // show their own profit uncut.
    double net = 0.0;
    for (const reportdata::CategoryProfit& r : rows) {
        spec.rows.push_back({r.name, doctext::money(r.totalcost, places), doctext::money(r.total, places),
                             doctext::money(r.arbah, places)});
        // With two places, profits of 1.239 and 2.348 add as 1.23 and 2.34 and give 3.57, where
        // the uncut sum would be 3.587. Adding first and cutting once would therefore change the
        // printed net.
        net += doctext::cut(r.arbah, places);
    }
    TotalCell label = labelBox(QStringLiteral("صافي الارباح"), 120);
    spec.totals = {label, amountBox(doctext::money(net, places), 68, QColor(Qt::black), 16.0)};
    return reports::reportA4(spec);
}

// Prints a summary instead of a list: the whole period is one row, so the running numbers are not
// switched on.
doc::Document getarhabcalsspdf2Document(const reportdata::SalesAndProfit& totals, const DocumentHead& head)
{
    ReportSpec spec = reports::reportFrame(head, QStringLiteral(" التقرير  : بالمبيعات و الارباح   "), reports::Heading::Shop);
    spec.extraLines = {
        reports::reportLine(QStringLiteral("تكلفة كل صنف حسب المشتريات حتى أول بيع له في الفترة"), spec.font, 12.0)};
    const int places = spec.places;
    spec.columns = {figureColumn(QStringLiteral("إجمالي التكلفة"), 80), figureColumn(QStringLiteral("الكمية المباعة"), 60),
                    figureColumn(QStringLiteral("اجمالي المبيعات"), 60), figureColumn(QStringLiteral("إجمالي الارباح"), 120)};
    // The outer braces hold the list of rows and the inner ones its single row. That row is there
    // even when all the totals are zero.
    spec.rows = {{doctext::money(totals.cost, places), doctext::amountText(totals.quantity, money::quantityPlaces),
                  doctext::money(totals.sales, places), doctext::money(totals.profit, places)}};
    // Makes the wide boxes of the strip. Shrinking is switched on so that a long amount at 16
    // points is reduced to fit the box.
    auto box = [&](double amount, std::optional<QColor> color = {}) {
        TotalCell c = amountBox(doctext::money(amount, places), 215, color, 16.0);
        c.shrink = true;
        return c;
    };
    // As in the product reports, the deductions are shown as given and net() supplies the result;
    // here the expenses are among them.
    const std::vector<StripLine> lines{
        {{box(totals.discount)}, QStringLiteral("إجمالي الخصم (-)")},
        {{box(totals.returns)}, QStringLiteral("أرباح المرتجع (-)")},
        {{box(totals.expenses)}, QStringLiteral("إجمالي المصروفات (-) ")},
        {{box(totals.net(), reports::accentRed())}, QStringLiteral("صافي الارباح")},
    };
    spec.closing = {reports::totalsStrip(lines, spec)};
    return reports::reportA4(spec);
}

doc::Document getarhabfactpdfDocument(const QList<reportdata::InvoiceProfit>& rows, const DocumentHead& head)
{
    ReportSpec spec = reports::reportFrame(head, QStringLiteral(" التقرير  : الارباح حسب الفاتورة "), reports::Heading::Shop);
    const int places = spec.places;
    spec.numbered = true;
    spec.columns = {textColumn(QStringLiteral("رقم الفاتورة"), 60), textColumn(QStringLiteral("العميل"), 80),
                    textColumn(QStringLiteral(" المرتجع"), 60), figureColumn(QStringLiteral(" الارباح"), 80)};
    // The profits are added at full precision and formatted once at the end, unlike the category
    // report, which cuts each one before adding.
    double sum = 0.0;
    for (const reportdata::InvoiceProfit& r : rows) {
        // A client id of 0 marks a sale without a client, and a fixed text takes the place of the
        // name. For other ids the name is printed as handed in, even if it is empty.
        spec.rows.push_back({QString::number(r.id), r.amil_id == 0 ? QStringLiteral("بدون عميل ") : r.name,
                             QStringLiteral("0"), doctext::money(r.arbah, places)});
        sum += r.arbah;
    }
    spec.totals = {labelBox(QStringLiteral("الإجمالي"), 180),
                   amountBox(doctext::money(sum, places), 65, reports::accentRed(), 16.0)};
    return reports::reportA4(spec);
}

doc::Document getarhabamilpdfDocument(const QList<reportdata::CustomerProfit>& rows, const DocumentHead& head)
{
    ReportSpec spec = reports::reportFrame(head, QStringLiteral(" التقرير  : الارباح حسب العميل "), reports::Heading::Shop);
    const int places = spec.places;
    spec.numbered = true;
    spec.columns = {textColumn(QStringLiteral("رقم هاتف العميل"), 60), textColumn(QStringLiteral("إسم العميل"), 80),
                    figureColumn(QStringLiteral(" المرتجع"), 60), figureColumn(QStringLiteral(" الارباح"), 80)};
    double sum = 0.0;
    // Id 0 gathers the sales made without a client, so its name is replaced while its amounts
    // count in the sum like the others.
    for (const reportdata::CustomerProfit& r : rows) {
        spec.rows.push_back({r.amil_number, r.amil_id == 0 ? QStringLiteral("بدون عميل") : r.amil_name,
                             doctext::money(r.returns, places), doctext::money(r.sum_arbah, places)});
        sum += r.sum_arbah;
    }
    // The total covers the profit column only; the returns are listed by client but not added up.
    spec.totals = {labelBox(QStringLiteral("الإجمالي"), 188),
                   amountBox(doctext::money(sum, places), 57, reports::accentRed(), 16.0)};
    return reports::reportA4(spec);
}

// This and the writers below add nothing to the layout: the document is built in full first, and
// the Result of writeReport goes back unchanged, so a caller learns of a failed write from it.
Result<QString> arbahpdf(const reportdata::ProductProfits& profits, const DocumentHead& head)
{
    return reports::writeReport(arbahpdfDocument(profits, head));
}

Result<QString> arbahbycalsspdf(const reportdata::ProductProfits& profits, const DocumentHead& head,
                                const std::optional<QString>& category)
{
    return reports::writeReport(arbahbycalsspdfDocument(profits, head, category));
}

Result<QString> getarhabcalsspdf(const QList<reportdata::CategoryProfit>& rows, const DocumentHead& head)
{
    return reports::writeReport(getarhabcalsspdfDocument(rows, head));
}

Result<QString> getarhabcalsspdf2(const reportdata::SalesAndProfit& totals, const DocumentHead& head)
{
    return reports::writeReport(getarhabcalsspdf2Document(totals, head));
}

Result<QString> getarhabfactpdf(const QList<reportdata::InvoiceProfit>& rows, const DocumentHead& head)
{
    return reports::writeReport(getarhabfactpdfDocument(rows, head));
}

Result<QString> getarhabamilpdf(const QList<reportdata::CustomerProfit>& rows, const DocumentHead& head)
{
    return reports::writeReport(getarhabamilpdfDocument(rows, head));
}

} // namespace shoppdf
