#pragma once

#include "data/row.h"
#include "documents/common/reporttemplate.h"

#include <QString>

#include <functional>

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
// text wider than the heading widens the column.
reports::ReportColumn column(const QString& heading, double width, CellText cell, bool fixed,
                             doc::Direction direction = doc::Direction::LeftToRight);

// The cell texts.
// `product_name` followed directly by "[" + `price_unit` + "]", or by one
// blank when the product has no unit (" " or none).
QString productLabel(const Row& row);
// The stored value as its kind writes it: an integer in its digits, a real
// as the shortest text that reads back with ".0" for a whole one (5.0),
// a text as it is; none as nothing.
CellText plainValue(const QString& key);
// A number as money text at `places`; none as nothing, a text as it is.
CellText money(const QString& key, int places);
// A price times `product_quantity` as money text; nothing when either is
// missing. `price` gives the price of a row, none when it has none.
using PriceOf = std::function<std::optional<double>(const Row&)>;
CellText lineValue(const PriceOf& price, int places);
// The price of a row as money text; nothing when it has none.
CellText moneyOf(const PriceOf& price, int places);
// The number under `key`, none for none or a text.
PriceOf numberAt(const QString& key);

// The totals row: the label "الإجمالي" and the figures, grey cells, red
// 12-point text shrunk to fit.
reports::TotalCell totalLabel(double width);
reports::TotalCell totalFigure(const QString& text, double width);
// The figure of an amount (prices, values): plain number text of the
// amount rounded at the shop's places, so the noise of a sum of reals
// does not print (0.1 + 0.2 prints 0.3). A quantity total: the same at the
// three decimals of quantities.
QString amountFigure(double amount, int places);
QString quantityFigure(double quantity);

} // namespace productdocs
