#pragma once

#include "data/row.h"
#include "documents/engine/document.h"
#include "documents/sales/saledocument.h"
#include "domain/settings/shopsettings.h"

// The shop and client blocks that head every sale invoice, and the rows
// of the data file they are read from. The counter's invoice and the
// reprint of a stored invoice share them.
namespace salesdocs {

// The colours of the amounts and grounds of the totals rows.
inline const QColor blue{0x21, 0x96, 0xF3};
inline const QColor red{0xF4, 0x43, 0x36};
inline const QColor paleYellow{0xFF, 0xF9, 0xC4};

// Text in the invoice font, right to left.
doc::TextStyle arabic(double size, doc::HAlign align = doc::HAlign::Right);
// Amounts, quantities and prices: the invoice font, left to right, centred.
doc::TextStyle figures(double size);
// A table cell with a point of room around its content.
doc::Node cell(doc::Node content, doc::HAlign halign = doc::HAlign::Center, std::optional<QColor> background = {},
               double rightPadding = 0.0);

// The heading row of the lines table on its grey ground: "الإجمالي",
// "الكمية", "السعر", "المنتج" and "#" (in the default font), at `size`.
doc::TableRow linesHeading(double size);
// The style of the line numbers: the default font, scaled to fit its cell.
doc::TextStyle lineNumberStyle(double size);

// One line of the totals under the table: a framed amount on its ground,
// its label, and a third cell that some lines use for the counts; a table
// of one row without rules of its own.
doc::Node summaryRow(const QString& amount, QColor color, QColor ground, const QString& label, const QString& third,
                     const std::vector<double>& widths, double size);

// The settings row as the invoices print it, with `name` as the shop name.
ShopBlock shopBlock(const settings::ShopSettings& settings, const QString& name);
// The `amil` row of the invoice's client; a NULL column is an empty text.
ClientBlock clientBlock(const Row& amil);
// One `saledprod` row with its product's `price_unit` (none when NULL).
SaleLine saleLine(const Row& saledprod);

// The party lines: `caption` ("العميل :", or "المورد :" for a supplier)
// and the name, the address and the phone (empty for "null"), then each
// identifier that holds a value ("NIF:", "NIS:", "AI:", "RC:"). `phone` is
// the style of the phone line. Names and the address are isolated, the
// phone and the identifiers kept left to right (base/bidi.h), so that an
// Arabic line keeps them in their order.
doc::Nodes clientLines(const ClientBlock& client, const doc::TextStyle& style, const doc::TextStyle& phone,
                       const QString& caption = QStringLiteral("العميل :"));

// The shop lines: the name, the address and the phone (empty for "null"),
// then "NIF:", "NIS:", "AI:" and "RC:" with their values, RC in `rc`. An
// identifier without a value is an empty line, or no line at all with
// `dropBlankIdentifiers`. Marked as the client lines are.
doc::Nodes shopLines(const ShopBlock& shop, const doc::TextStyle& style, const doc::TextStyle& rc,
                     bool dropBlankIdentifiers);

// The logo scaled to `width` with its proportions kept, or an empty box 1
// point high when the stored text holds no image.
doc::Node logoBox(const QString& logoBase64, double width);

// The name cell of a line: the name, one space and the unit between
// brackets; a unit that is empty or a single space is written as it is,
// no unit as nothing.
QString productWithUnit(const SaleLine& line);

} // namespace salesdocs
