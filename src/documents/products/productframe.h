#pragma once

#include "data/row.h"
#include "documents/common/reporttemplate.h"
#include "domain/catalogue/productreports.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// What the A4 product documents share: the report frame with their head,
// the makers of their columns and of their totals row, and how their cells
// write the values of a product row. A value a row lacks (none) prints as
// an empty cell.
namespace productdocs {

// What every product document is given besides its rows (the store name
// printed by the low-stock document only).
using reports::DocumentHead;

// The line under the logo.
enum class SecondLine {
    None,      // the price lists: the header row follows the logo
    Empty,     // an empty line of the title's size
    StoreName, // the store name, 18 points, centred, right to left
};

// A4 with margins 10, 20, 10, 20, the logo fitted 60 points wide, the
// date, time and brand row spread evenly, the title and a 20-point gap;
// columns sized by their cells (heading boxes of the widths given), the
// "#" column of running numbers at the right as wide as its text.
reports::ReportSpec productFrame(const QString& title, const DocumentHead& head, SecondLine second);

// How a cell writes a value.
using CellText = std::function<QString(const Row&)>;

// A column whose heading box is `width` points wide; with `fixed` its data
// cells are as wide as well (a longer text then wraps), without it a data
// text wider than the heading widens the column. Its cells come from the
// report's rows (`cell`), or from its lines (LineColumn).
reports::ReportColumn column(const QString& heading, double width, CellText cell, bool fixed,
                             doc::Direction direction = doc::Direction::LeftToRight);

// The cell texts of a stored value.
// The value as its kind writes it: an integer in its digits, a real as the
// shortest text that reads back with ".0" for a whole one (5.0), a text as
// it is; none as nothing.
QString plainText(const QVariant& value);
// A number as money text at `places`; none as nothing, a text as it is.
QString moneyText(const QVariant& value, int places);
// The number a value holds; none for none or a text.
std::optional<double> numberIn(const QVariant& value);

// `key` of a row written as plainText.
CellText plainValue(const QString& key);

// A column of a document whose rows are a list of lines of one type, and
// how a line writes its cell.
template <typename Line>
struct LineColumn {
    reports::ReportColumn column;
    std::function<QString(const Line&)> text;
};

template <typename Line>
LineColumn<Line> lineColumn(const QString& heading, double width, std::function<QString(const Line&)> text, bool fixed,
                            doc::Direction direction = doc::Direction::LeftToRight)
{
    return {column(heading, width, {}, fixed, direction), std::move(text)};
}

// The report's columns and the cells of its rows, one row per line, in
// the order given: each line is written straight into its cell texts.
template <typename Line>
void setLines(reports::ReportSpec& spec, const std::vector<LineColumn<Line>>& columns, const QList<Line>& lines)
{
    spec.columns.clear();
    for (const LineColumn<Line>& c : columns)
        spec.columns.push_back(c.column);
    spec.rows.clear();
    spec.rows.reserve(size_t(lines.size()));
    for (const Line& line : lines) {
        QStringList cells;
        cells.reserve(qsizetype(columns.size()));
        for (const LineColumn<Line>& c : columns)
            cells.append(c.text(line));
        spec.rows.push_back(std::move(cells));
    }
}

// The cells of a product line.
using ProductColumn = LineColumn<catalogue::ProductLine>;
using ProductText = std::function<QString(const catalogue::ProductLine&)>;
// `product_name` followed directly by "[" + `price_unit` + "]", or by one
// blank when the product has no unit (" " or none).
QString productLabel(const catalogue::ProductLine& line);
// A value of the line as plainText, as moneyText.
ProductText plainValue(QVariant catalogue::ProductLine::*value);
ProductText money(QVariant catalogue::ProductLine::*value, int places);
// The price of a line, none when it has none.
using PriceOf = std::function<std::optional<double>(const catalogue::ProductLine&)>;
PriceOf numberAt(QVariant catalogue::ProductLine::*value);
// A price times `product_quantity` as money text; nothing when either is
// missing.
ProductText lineValue(const PriceOf& price, int places);
// The price of a line as money text; nothing when it has none.
ProductText moneyOf(const PriceOf& price, int places);

// The totals row: the label "الإجمالي" and the figures, grey cells, red
// 12-point text shrunk to fit.
reports::TotalCell totalLabel(double width);
reports::TotalCell totalFigure(const QString& text, double width);
// The figure of an amount (prices, values): the amount at exactly the
// shop's places without grouping, so the noise of a sum of reals
// does not print (0.1 + 0.2 prints 0.30). A quantity total: plain number
// text rounded at the three decimals of quantities.
QString amountFigure(double amount, int places);
QString quantityFigure(double quantity);

} // namespace productdocs
