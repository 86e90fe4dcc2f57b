#include "documents/products/stocktaking.h"

#include "documents/common/numbertext.h"
#include "documents/common/reporttemplate.h"

#include <algorithm>

namespace productdocs {
namespace {

using reports::HeadBlock;
using reports::ReportColumn;

double numberAtKey(const Row& row, const QString& key)
{
    return doctext::numberOf(row.value(key)).value_or(0.0);
}

// A quantity as its shortest text with at least one decimal (13.0, 2.5).
ReportColumn quantityColumn(const QString& heading, double width, std::function<double(const Row&)> value)
{
    ReportColumn c;
    c.heading = heading;
    c.width = width;
    c.direction = doc::Direction::LeftToRight;
    c.cell = [value = std::move(value)](const Row& r) -> Result<QString> { return doctext::plainNumber(value(r)); };
    return c;
}

ReportColumn moneyColumn(const QString& heading, const QString& key)
{
    ReportColumn c;
    c.heading = heading;
    c.width = 70;
    c.direction = doc::Direction::LeftToRight;
    c.key = key;
    c.form = reports::NumberForm::Money;
    return c;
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
    ReportColumn name;
    name.heading = QStringLiteral("اسم المنتج");
    name.width = 90;
    name.key = QStringLiteral("name");
    s.columns = {name,
                 quantityColumn(QStringLiteral("الكمية\n في المخزن"), 30,
                                [](const Row& r) { return numberAtKey(r, QStringLiteral("quntinstore")); }),
                 quantityColumn(QStringLiteral("الكمية\n المباعة"), 20,
                                [](const Row& r) { return numberAtKey(r, QStringLiteral("quntbuy")); }),
                 quantityColumn(QStringLiteral(" الكمية \nالمرتجعة"), 25,
                                [](const Row& r) { return numberAtKey(r, QStringLiteral("quntreturn")); }),
                 quantityColumn(QStringLiteral(" إجمالي \nالكمية"), 20,
                                [](const Row& r) {
                                    return numberAtKey(r, QStringLiteral("quntinstore")) +
                                           (numberAtKey(r, QStringLiteral("quntbuy")) -
                                            numberAtKey(r, QStringLiteral("quntreturn")));
                                }),
                 moneyColumn(QStringLiteral("سعر \nالتكلفة"), QStringLiteral("cost")),
                 moneyColumn(QStringLiteral("إجمالي التكلفة"), QStringLiteral("totalcost"))};
    return s;
}

// The value up to a page, in figures (left) and in words (right).
doc::Node footLine(const reports::ReportSpec& spec, double total, const reports::CurrencyWords& words)
{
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

Result<doc::Document> stocktaking(const Rows& rows, const DocumentHead& head, const reports::CurrencyWords& words,
                                  double startTotal)
{
    reports::ReportSpec spec = sheetSpec(head);
    auto cells = reports::cellsOf(spec, rows);
    if (!cells)
        return cells.failure();

    // Pages of 30 products, each a page set with the head, numbered on
    // from the page before and closed by the value up to it.
    reports::PageSets sets;
    sets.numbering = reports::Numbering::RunOn;
    const int count = int(rows.size());
    double total = startTotal;
    for (int first = 0; first < count || first == 0; first += stocktakingRowsPerPage) {
        const int end = std::min(count, first + stocktakingRowsPerPage);
        reports::PageSet set;
        set.rows.assign(std::make_move_iterator(cells.value().begin() + first),
                        std::make_move_iterator(cells.value().begin() + end));
        for (int r = first; r < end; ++r)
            total += numberAtKey(rows[r], QStringLiteral("totalcost"));
        set.closing = {footLine(spec, total, words)};
        sets.sets.push_back(std::move(set));
    }
    spec.pageSets = std::move(sets);
    return reports::reportA4(spec);
}

} // namespace productdocs

namespace magazapdfs {

Result<QString> tsst(arabicwords::Unit& unit, arabicwords::Unit& subunit, const Rows& rows, const QString& date,
                     const QString& time, const QString& logo, double startTotal)
{
    auto words = reports::readCurrencyWords(unit, subunit);
    if (!words)
        return words.failure();
    return reports::writeReport(productdocs::stocktaking(rows, reports::headOf(date, time, logo), words.value(), startTotal),
                                QStringLiteral("tsst.pdf"));
}

} // namespace magazapdfs
