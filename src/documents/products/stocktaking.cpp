/*
 * Prints the stocktaking sheet: tsst reads the currency words, has stocktaking build the document
 * and passes the outcome on to be written as tsst.pdf. The lines are first turned into cell texts,
 * then cut into page sets that each close with the value reached so far, in figures and in words.
 * That value starts at startTotal and runs on from page to page, so the sets have to be built in
 * row order.
 */
#include "documents/products/stocktaking.h"

#include "base/money.h"
#include "documents/common/numbertext.h"
#include "documents/common/reporttemplate.h"

#include <algorithm>

namespace productdocs {
namespace {

using reports::HeadBlock;

using catalogue::StocktakingLine;
using Column = LineColumn<StocktakingLine>;

// Leaves fixedCells at the default of ReportColumn, unlike the shared column(), and sets no cell
// function because setLines takes the texts from `text`.
Column textColumn(const QString& heading, double width, doc::Direction direction,
                  std::function<QString(const StocktakingLine&)> text)
{
    Column c;
    c.column.heading = heading;
    c.column.width = width;
    c.column.direction = direction;
    c.text = std::move(text);
    return c;
}

// A quantity as its shortest text with at least one decimal (13.0, 2.5).
Column quantityColumn(const QString& heading, double width, std::function<double(const StocktakingLine&)> value)
{
    return textColumn(heading, width, doc::Direction::LeftToRight,
                      [value = std::move(value)](const StocktakingLine& l) { return doctext::amountText(value(l), money::quantityPlaces); });
}

Column moneyColumn(const QString& heading, double StocktakingLine::*value, int places)
{
    return textColumn(heading, 70, doc::Direction::LeftToRight,
                      [value, places](const StocktakingLine& l) { return doctext::money(l.*value, places); });
}

// The columns of the sheet, in reading order.
std::vector<Column> sheetColumns(int places)
{
    // The fifth column adds back what was sold, less what was returned: 10 in store, 5 sold and 2
    // returned give 13. Both costs print as the line holds them, so the total cost is not
    // recomputed from that quantity. With the number column's 15 the widths add up to 340, which
    // footLine relies on.
    return {textColumn(QStringLiteral("اسم المنتج"), 90, doc::Direction::RightToLeft,
                       [](const StocktakingLine& l) { return l.name; }),
            quantityColumn(QStringLiteral("الكمية\n في المخزن"), 30, [](const StocktakingLine& l) { return l.quntinstore; }),
            quantityColumn(QStringLiteral("الكمية\n المباعة"), 20, [](const StocktakingLine& l) { return l.quntbuy; }),
            quantityColumn(QStringLiteral(" الكمية \nالمرتجعة"), 25, [](const StocktakingLine& l) { return l.quntreturn; }),
            quantityColumn(QStringLiteral(" إجمالي \nالكمية"), 20,
                           [](const StocktakingLine& l) { return l.quntinstore + (l.quntbuy - l.quntreturn); }),
            moneyColumn(QStringLiteral("سعر \nالتكلفة"), &StocktakingLine::cost, places),
            moneyColumn(QStringLiteral("إجمالي التكلفة"), &StocktakingLine::totalcost, places)};
}

// Fills the head fields itself instead of using productFrame, as this sheet has its own template
// variant and font; the store name is not used.
reports::ReportSpec sheetSpec(const DocumentHead& head)
{
    reports::ReportSpec s;
    s.variant = reports::TemplateVariant::brandStock();
    s.font = doc::Font::Arila;
    s.margins = QMarginsF(10, 20, 10, 20);
    s.head = {HeadBlock::Logo, HeadBlock::Header, HeadBlock::Title, HeadBlock::Spacer};
    s.headerSpread = doc::Spread::SpaceEvenly;
    s.logoBase64 = head.logo;
    s.date = head.date;
    s.time = head.time;
    s.title = QStringLiteral(" التقرير  : جرد مخزني  ");
    s.places = head.places;
    s.numbered = true;
    s.numberWidth = 15;
    // Lines as high as the 14-point text: 30 rows and the foot line fit
    // under the head and the logo on one sheet.
    s.rowLineHeight = 1.0;
    return s;
}

// The value up to a page, in figures (left) and in words (right).
doc::Node footLine(const reports::ReportSpec& spec, double total, const reports::CurrencyWords& words)
{
    // The words' 270 and the figure's 70 make up the 340 of the table above, and the 70 matches
    // the total cost column, the last one. Both cells use the spec's places, so words and figures
    // are given the same precision.
    reports::TotalCell inWords = reports::wordsCell(total, spec.places, words, 270);
    inWords.shrink = true;
    inWords.grey = true;
    inWords.size.reset();
    reports::TotalCell figure;
    figure.text = doctext::money(total, spec.places);
    figure.width = 70;
    figure.direction = doc::Direction::LeftToRight;
    return reports::totalsTable({inWords, figure}, spec);
}

} // namespace

Result<doc::Document> stocktaking(const catalogue::StocktakingLines& rows, const DocumentHead& head,
                                  const reports::CurrencyWords& words, double startTotal)
{
    reports::ReportSpec spec = sheetSpec(head);
    setLines(spec, sheetColumns(spec.places), rows);
    // Takes the finished texts out of the spec, since the rows are to reach the report through the
    // page sets. The clear puts the moved-from vector back into a known empty state.
    std::vector<QStringList> cells = std::move(spec.rows);
    spec.rows.clear();

    // Pages of 30 products, each a page set with the head, numbered on
    // from the page before and closed by the value up to it.
    reports::PageSets sets;
    sets.numbering = reports::Numbering::RunOn;
    const int count = int(rows.size());
    double total = startTotal;
    // The `first == 0` test lets the loop run once without any rows, giving a single page with the
    // head and startTotal at its foot. 65 rows make pages of 30, 30 and 5; 60 rows make two, with
    // no empty third.
    for (int first = 0; first < count || first == 0; first += stocktakingRowsPerPage) {
        const int end = std::min(count, first + stocktakingRowsPerPage);
        reports::PageSet set;
        // setLines made one entry per line, so the row indexes fit `cells` too. Each entry is
        // moved out once, as the ranges do not overlap.
        set.rows.assign(std::make_move_iterator(cells.begin() + first),
                        std::make_move_iterator(cells.begin() + end));
        // Adds the stored costs, not the printed texts. `total` is not reset between pages: from a
        // startTotal of 100, thirty lines of 10 close the first page at 400, and five more close
        // the next at 450.
        for (int r = first; r < end; ++r)
            total += rows[r].totalcost;
        set.closing = {footLine(spec, total, words)};
        sets.sets.push_back(std::move(set));
    }
    spec.pageSets = std::move(sets);
    return reports::reportA4(spec);
}

} // namespace productdocs

namespace magazapdfs {

Result<QString> tsst(arabicwords::Unit& unit, arabicwords::Unit& subunit, const catalogue::StocktakingLines& rows,
                     const QString& date, const QString& time, const QString& logo, double startTotal)
{
    // Read first, so unusable currency words end the call before a document is built or written.
    auto words = reports::readCurrencyWords(unit, subunit);
    if (!words)
        return words.failure();
    return reports::writeReport(productdocs::stocktaking(rows, reports::headOf(date, time, logo), words.value(), startTotal),
                                QStringLiteral("tsst.pdf"));
}

} // namespace magazapdfs
