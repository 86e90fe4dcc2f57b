/*
 * Builds the stock and product movement reports and writes them. Each *Document function starts
 * from the report frame, sets its columns, pushes one row per record with the values in column
 * order, and ends in reportA4. The function of the same name without the suffix makes the head
 * from loose texts and hands the document to writeReport. Where a total prints in words, the
 * currency words must be read before the document is built. The row number has a column of its
 * own, so totals placed by width have to count it.
 */
#include "documents/reports/stockpdfs.h"

#include "base/money.h"
#include "documents/common/numbertext.h"
#include "domain/reports/profit.h"

#include <cmath>

namespace magazapdfs {
namespace {

using doctext::money;
using reports::ReportColumn;
using reports::figureColumn;
using reports::textColumn;
using reports::ReportSpec;
using reports::TotalCell;

// A totals cell for a number. The direction is set to left to right so that the digits, point and
// sign keep their order on an Arabic page; the grey ground stays at the cell's default.
TotalCell figure(const QString& text, double width)
{
    TotalCell c;
    c.text = text;
    c.width = width;
    c.direction = doc::Direction::LeftToRight;
    return c;
}

// A filler cell without text or grey ground. It only takes up width, so that the figures after it
// land under their own columns.
TotalCell blank(double width)
{
    TotalCell c;
    c.width = width;
    c.grey = false;
    return c;
}

// The total cost in figures (70) beside its words (190), as a table of
// its own widths.
doc::Node costInWords(double total, const ReportSpec& spec, const reports::CurrencyWords& words)
{
    // Works on a copy because the sizing is changed for this table alone; the caller's columns
    // keep the sizing they were set with. The copy also carries the font and places the totals
    // table may need.
    ReportSpec own = spec;
    own.sizing = doc::ColumnSizing::Shares;
    // The two widths are shares of 260, so the words get 190/260, about 73%, and the figures the
    // other 27%.
    return reports::totalsTable({reports::wordsCell(total, spec.places, words, 190), figure(doctext::amount(total, spec.places), 70)},
                                own);
}

// The start shared by the magazapdfs layouts: the frame with a cell text size and row numbers
// switched on. Callers set columns and totals afterwards, and may still change anything set here.
ReportSpec stockFrame(const DocumentHead& head, const QString& title, double cellSize)
{
    ReportSpec spec = reports::reportFrame(head, title);
    spec.variant.cellSize = cellSize;
    spec.numbered = true;
    return spec;
}

} // namespace

doc::Document jrdpdf2Document(const QList<reportdata::CategoryStock>& rows, double totalCost,
                              const DocumentHead& head, const reports::CurrencyWords& words)
{
    ReportSpec spec = stockFrame(head, QStringLiteral(" التقرير  : جرد مخزني  حسب التصنيف"), 14);
    // The quantity headings as wide as their words, so that none breaks
    // inside a word at this size.
    spec.columns = {textColumn(QStringLiteral("اسم المنتج"), 80), figureColumn(QStringLiteral("الكمية\n في المخزن"), 0),
                    figureColumn(QStringLiteral("الكمية\n المباعة"), 0), figureColumn(QStringLiteral(" الكمية \nالمرتجعة"), 0),
                    figureColumn(QStringLiteral(" إجمالي \nالكمية"), 0), figureColumn(QStringLiteral("إجمالي التكلفة"), 80)};
    // `money` has two meanings in this loop: before `::` the compiler looks only for namespaces
    // and types and finds the namespace with quantityPlaces, while the call `money(...)` finds
    // doctext::money. Both can stand side by side.
    spec.rows.reserve(size_t(rows.size()));
    for (const reportdata::CategoryStock& r : rows)
        spec.rows.push_back({r.calsse, doctext::amountText(r.quntinstore, money::quantityPlaces), doctext::amountText(r.quntbuy, money::quantityPlaces), doctext::amountText(r.quntreturn, money::quantityPlaces),
                             doctext::amountText(r.totqunt, money::quantityPlaces), money(r.totalcost, spec.places)});
    // Goes into `closing` and not `totals`, because this table has widths of its own that do not
    // follow the columns above.
    spec.closing = {costInWords(totalCost, spec, words)};
    return reports::reportA4(spec);
}

doc::Document jrdpdf3Document(const std::optional<QString>& category, const QList<reportdata::StockRow>& rows,
                              double totalCost, const DocumentHead& head, const reports::CurrencyWords& words)
{
    // The head is the caller's and const, so the period is dropped from a copy. This also holds
    // for a caller that passes a head with a period in it.
    DocumentHead noPeriod = head;
    noPeriod.period.reset();
    ReportSpec spec = stockFrame(noPeriod, QStringLiteral(" التقرير  : جرد مخزني لتصنيف  "), 12);
    // Built after the frame, since it takes its font and title size from there. Only a missing
    // category prints as unclassified; a category that is present prints as it is, even when
    // empty.
    spec.extraLines = {reports::reportLine(QStringLiteral(" التصنيف  : ")
                                               + category.value_or(reportdata::unclassified) + QStringLiteral("  "),
                                           spec.font, spec.variant.titleSize)};
    // With shares the widths are proportions: the number column's 1 and the columns' 6, five times
    // 2 and 4 make 21, so the product name gets 6/21 of the width and the total cost 4/21.
    spec.sizing = doc::ColumnSizing::Shares;
    spec.numberWidth = 1;
    spec.columns = {textColumn(QStringLiteral("اسم المنتج"), 6),         figureColumn(QStringLiteral("الكمية\n في المخزن"), 2),
                    figureColumn(QStringLiteral("الكمية\n المباعة"), 2),   figureColumn(QStringLiteral(" الكمية \nالمرتجعة"), 2),
                    figureColumn(QStringLiteral(" إجمالي \nالكمية"), 2),  figureColumn(QStringLiteral("سعر \nالتكلفة"), 2),
                    figureColumn(QStringLiteral("إجمالي التكلفة"), 4)};
    spec.rows.reserve(size_t(rows.size()));
    for (const reportdata::StockRow& r : rows)
        spec.rows.push_back({r.name, doctext::amountText(r.quntinstore, money::quantityPlaces), doctext::amountText(r.quntbuy, money::quantityPlaces), doctext::amountText(r.quntreturn, money::quantityPlaces),
                             doctext::amountText(r.totqunt, money::quantityPlaces), money(r.cost, spec.places), money(r.totalcost, spec.places)});
    // With 25 rows a page, 60 products take pages of 25, 25 and 10 rows.
    spec.rowsPerPage = categoryRowsPerPage;
    spec.totalsGap = 10;
    // The same pair of cells as in costInWords, but set as the report's own totals, with totalsGap
    // before them.
    spec.totals = {reports::wordsCell(totalCost, spec.places, words, 190), figure(doctext::amount(totalCost, spec.places), 70)};
    return reports::reportA4(spec);
}

doc::Document jrdpdf4Document(const QList<reportdata::ExpiryProduct>& rows, const DocumentHead& head)
{
    ReportSpec spec = stockFrame(head, QStringLiteral(" التقرير  : بالمنتجات حسب تاريخ الانتهاء  "), 14);
    spec.columns = {figureColumn(QStringLiteral("  رقم المنتج"), 0), textColumn(QStringLiteral(" إسم المنتج"), 0),
                    figureColumn(QStringLiteral("تاريخ الانتهاء"), 0), figureColumn(QStringLiteral("الكمية"), 0)};
    // Index 1 is the product name. It alone gets a flex factor, as names vary most in length; the
    // index must follow if the columns are reordered.
    spec.columns[1].flex = 1;
    spec.rows.reserve(size_t(rows.size()));
    for (const reportdata::ExpiryProduct& p : rows) {
        // A unit of exactly one space counts as no unit. Any other text is put in brackets
        // straight after the name, so "Tea" with the unit "kg" prints as "Tea[kg]".
        const QString unit = p.price_unit == QStringLiteral(" ") ? QString() : QStringLiteral("[") + p.price_unit + QStringLiteral("]");
        spec.rows.push_back({doctext::valueText(p.product_brc), p.product_name + unit, p.Date_lim,
                             doctext::amountText(p.product_quantity, money::quantityPlaces)});
    }
    return reports::reportA4(spec);
}

// The totals come ready in `damaged` and are not summed from the rows here.
doc::Document jrdpdf5Document(const reportdata::DamagedProducts& damaged, const DocumentHead& head)
{
    ReportSpec spec = stockFrame(head, QStringLiteral(" التقرير  : بالمنتجات التالفة  "), 14);
    spec.sizing = doc::ColumnSizing::Shares;
    // The number column's 20 is part of the sum the totals rely on: 20 + 60 + 88 = 168 is the
    // first empty cell below. A change to one of these three widths needs the same change there.
    spec.numberWidth = 20;
    spec.columns = {figureColumn(QStringLiteral("  رقم المنتج"), 60), textColumn(QStringLiteral(" إسم المنتج"), 88),
                    figureColumn(QStringLiteral("التكلفة"), 52), figureColumn(QStringLiteral("الكمية"), 46),
                    textColumn(QStringLiteral("سبب الإتلاف"), 102)};
    spec.rows.reserve(size_t(damaged.rows.size()));
    for (const reportdata::DamagedProduct& d : damaged.rows)
        spec.rows.push_back({doctext::valueText(d.brc), d.name, doctext::amountText(d.costotal, spec.places), doctext::amountText(d.qunt, money::quantityPlaces), d.byn});
    // Under the cost and quantity columns: empty 168, cost 52, quantity 46, empty 102.
    spec.totals = {blank(168), figure(money(damaged.cost, spec.places), 52), figure(doctext::amountText(damaged.quantity, money::quantityPlaces), 46),
                   blank(102)};
    return reports::reportA4(spec);
}

// `totalCost` stands between `from` and `to`, and the texts around it share one type, so two
// swapped texts would still compile and print in the wrong place.
Result<QString> jrdpdf2(arabicwords::Unit& unit, arabicwords::Unit& subunit,
                        const QList<reportdata::CategoryStock>& rows, const QString& date, const QString& time,
                        const QString& from, double totalCost, const QString& to, const QString& logo)
{
    // A failed read ends the call here, before anything is laid out or written.
    auto words = reports::readCurrencyWords(unit, subunit);
    if (!words)
        return words.failure();
    return reports::writeReport(jrdpdf2Document(rows, totalCost, reports::headOf(from, to, date, time, logo),
                                                words.value()));
}

// Takes no `from` or `to`: the head is made from date, time and logo alone.
Result<QString> jrdpdf3(arabicwords::Unit& unit, arabicwords::Unit& subunit, const std::optional<QString>& category,
                        const QList<reportdata::StockRow>& rows, const QString& date, const QString& time,
                        double totalCost, const QString& logo)
{
    auto words = reports::readCurrencyWords(unit, subunit);
    if (!words)
        return words.failure();
    return reports::writeReport(
        jrdpdf3Document(category, rows, totalCost, reports::headOf(date, time, logo), words.value()));
}

Result<QString> jrdpdf4(const QList<reportdata::ExpiryProduct>& rows, const QString& date, const QString& time,
                        const QString& from, const QString& to, const QString& logo)
{
    return reports::writeReport(jrdpdf4Document(rows, reports::headOf(from, to, date, time, logo)));
}

Result<QString> jrdpdf5(const reportdata::DamagedProducts& damaged, const QString& date, const QString& time,
                        const QString& from, const QString& to, const QString& logo)
{
    return reports::writeReport(jrdpdf5Document(damaged, reports::headOf(from, to, date, time, logo)));
}

} // namespace magazapdfs

namespace mordpdfs {

// Picks the text by exact match on the stored type, so a new type needs a branch here or its
// statement stays empty. Sale and purchase invoices name the client or supplier when there is one;
// both kinds of return give the number only.
QString movementStatement(const reportdata::ProductMovement& m)
{
    const QString id = QString::number(m.fact);
    // A missing name and an empty one are treated alike from here on.
    const QString name = m.client_name.value_or(QString());
    if (m.type == QLatin1String("add product"))
        return QStringLiteral("زيادة كمية للمنتج من المخزون[إضافة المنتج من المخزون ]");
    if (m.type == QLatin1String("itlaf"))
        return QStringLiteral(" إتلاف منتج ");
    if (m.type == QLatin1String("fact"))
        return name.isEmpty() ? QStringLiteral("  فاتورة مبيعات رقم ") + id + QStringLiteral("  ")
                              : QStringLiteral("  فاتورة مبيعات رقم ") + id + QStringLiteral("  للعميل ") + name
                                    + QLatin1Char(' ');
    if (m.type == QLatin1String("return fact"))
        return QStringLiteral(" فاتورة مرتجع مبيعات رقم ") + id;
    // This type covers both directions, so the amounts decide. An increase is tested first and
    // wins if both are above zero; with neither above zero the statement is empty.
    if (m.type == QLatin1String("add from magaza")) {
        if (m.add > 0)
            return QStringLiteral(" زيادة كمية للمنتج من المخزون");
        if (m.n9s > 0)
            return QStringLiteral("نقصان كمية للمنتج من المخزون");
        return {};
    }
    if (m.type == QLatin1String("return factb"))
        return QStringLiteral(" فاتورة مرتجع مشتريات رقم ") + id;
    if (m.type == QLatin1String("factb"))
        return name.isEmpty() ? QStringLiteral(" فاتورة مشتريات رقم ") + id + QLatin1Char(' ')
                              : QStringLiteral(" فاتورة مشتريات رقم ") + id + QStringLiteral(" للمورد ") + name
                                    + QLatin1Char(' ');
    // An unknown type still gets its row and counts in the totals, only without a statement.
    return {};
}

doc::Document tackproductDocument(const QList<reportdata::ProductMovement>& rows, const QString& productName,
                                  const DocumentHead& head)
{
    using reports::HeadBlock;
    reports::ReportSpec spec = reports::reportFrame(head, QStringLiteral(" التقرير  : حركة منتج  "));
    // Replaces the frame's block order, to put the product's line between the title and the
    // period.
    spec.head = {HeadBlock::Logo, HeadBlock::Header, HeadBlock::Title, HeadBlock::Lines, HeadBlock::Period,
                 HeadBlock::Spacer};
    spec.extraLines = {reports::reportLine(QStringLiteral(" المنتج  : ") + productName + QStringLiteral("  "), spec.font,
                                           spec.variant.titleSize)};
    spec.sizing = doc::ColumnSizing::Shares;
    spec.numbered = true;
    spec.numberWidth = 15;
    using reports::figureColumn;
    spec.columns = {figureColumn(QStringLiteral(" التاريخ"), 35), figureColumn(QStringLiteral(" زيادة"), 25),
                    figureColumn(QStringLiteral("نقصان"), 25), reports::ReportColumn{QStringLiteral("البيان"), 100}};
    // The sums are taken from the same absolute values that the rows print, so the totals agree
    // with the columns: movements of 5 and -3 in `add` print as 5 and 3 and give 8.
    double in = 0;
    double out = 0;
    spec.rows.reserve(size_t(rows.size()));
    for (const reportdata::ProductMovement& m : rows) {
        in += std::abs(m.add);
        out += std::abs(m.n9s);
        // The statement gets the movement itself, with its signs, not the absolute values printed
        // beside it.
        spec.rows.push_back({m.date, doctext::amountText(std::abs(m.add), money::quantityPlaces), doctext::amountText(std::abs(m.n9s), money::quantityPlaces),
                             movementStatement(m)});
    }
    auto amount = [&](double v, double width) {
        reports::TotalCell c;
        c.text = doctext::money(v, spec.places);
        c.width = width;
        c.direction = doc::Direction::LeftToRight;
        return c;
    };
    auto empty = [](double width) {
        reports::TotalCell c;
        c.width = width;
        c.grey = false;
        return c;
    };
    // One cell per column, the number column's 15 first: 15 + 35 + 25 + 25 + 100 = 200, the same
    // widths as above, which keeps both sums under their columns.
    spec.totals = {empty(15), empty(35), amount(in, 25), amount(out, 25), empty(100)};
    return reports::reportA4(spec);
}

Result<QString> tackproduct(const QList<reportdata::ProductMovement>& rows, const QString& date, const QString& time,
                            const QString& from, const QString& to, const QString& logo, const QString& productName)
{
    return reports::writeReport(tackproductDocument(rows, productName, reports::headOf(from, to, date, time, logo)));
}

} // namespace mordpdfs
