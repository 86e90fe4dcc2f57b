#include "documents/products/stocktaking.h"

#include "base/pos.h"
#include "documents/common/numbertext.h"
#include "documents/common/reporttemplate.h"
#include "documents/parties/partyoutput.h"

#include <algorithm>

namespace productdocs {
namespace {

using reports::HeadBlock;

using catalogue::StocktakingLine;
using Column = LineColumn<StocktakingLine>;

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
                      [value = std::move(value)](const StocktakingLine& l) { return doctext::plainNumber(value(l)); });
}

Column moneyColumn(const QString& heading, double StocktakingLine::*value, int places)
{
    return textColumn(heading, 70, doc::Direction::LeftToRight,
                      [value, places](const StocktakingLine& l) { return doctext::money(l.*value, places); });
}

// The columns of the sheet, in reading order.
std::vector<Column> sheetColumns(int places)
{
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
    return s;
}

// The value up to a page, in figures (left) and in words (right).
doc::Node footLine(const reports::ReportSpec& spec, double total, const partydocs::Words& words)
{
    reports::TotalCell inWords;
    inWords.text = doctext::amountInWords(words.words, total, spec.places, words.unit, words.fractionUnit);
    inWords.width = 270;
    inWords.shrink = true;
    reports::TotalCell figure;
    figure.text = doctext::money(total, spec.places);
    figure.width = 70;
    figure.direction = doc::Direction::LeftToRight;
    return reports::totalsTable({inWords, figure}, spec);
}

} // namespace

Result<doc::Document> stocktaking(const catalogue::StocktakingLines& rows, const DocumentHead& head,
                                  const partydocs::Words& words, double startTotal)
{
    reports::ReportSpec spec = sheetSpec(head);
    setLines(spec, sheetColumns(spec.places), rows);

    doc::Document d;
    d.format = doc::PageFormat::a4();
    d.margins = spec.margins;
    d.flow = doc::Flow::Flowing;
    const int count = int(rows.size());
    const int pages = std::max(1, (count + stocktakingRowsPerPage - 1) / stocktakingRowsPerPage);
    double total = startTotal;
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            d.blocks.push_back(doc::pageBreak());
        for (doc::Node& n : reports::reportHead(spec))
            d.blocks.push_back(std::move(n));
        const int first = page * stocktakingRowsPerPage;
        const int end = std::min(count, first + stocktakingRowsPerPage);
        d.blocks.push_back(reports::reportTable(spec, first, end));
        for (int r = first; r < end; ++r)
            total += rows[r].totalcost;
        d.blocks.push_back(footLine(spec, total, words));
    }
    return d;
}

} // namespace productdocs

namespace magazapdfs {

Result<QString> tsst(arabicwords::Unit& unit, arabicwords::Unit& subunit, const catalogue::StocktakingLines& rows,
                     const QString& date, const QString& time, const QString& logo, double startTotal)
{
    auto words = partydocs::currencyWords(unit, subunit);
    if (!words)
        return words.failure();
    const productdocs::DocumentHead head{date, time, logo, QString(), pos::decimalplaces};
    return partydocs::writeDocument(productdocs::stocktaking(rows, head, words.value(), startTotal),
                                    QStringLiteral("tsst.pdf"));
}

} // namespace magazapdfs
