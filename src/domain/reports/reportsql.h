#pragma once

#include <QString>

// SQL pieces the report fetches share. Each takes column expressions of
// the caller's own query and gives an expression; nothing in them is
// bound, so they never hold a value from input.
namespace reportsql {

// The text a missing party or product prints.
inline const QString unknownName = QStringLiteral("غير معروف");

// A column's value as a number: its stored number, 0 for anything else (a
// text, none), as the reports read amounts and quantities.
QString number(const QString& column);

// A product's shown name: `name` followed by "[" + `unit` + "]", or by
// nothing when the unit is one blank (" ") or none.
QString nameWithUnit(const QString& name, const QString& unit);

// The join condition of the product `p` of a line whose product number is
// `lineProduct`: true when the line names the product, as
// `p.product_id = lineProduct` is, but looked up on the narrow product
// indexes keyed on `product_id + 0` (products2_line_unit, _cost, _class).
// A fetch that reads only the product column of one of them finds each
// line's product in that index, a few hundred pages that stay in memory,
// instead of in the product table's rows, which the number itself would
// fetch and which do not stay in memory when a year of lines visits them.
// Both sides are taken without affinity, so a line whose number is a text
// still names no product.
QString productOfLine(const QString& p, const QString& lineProduct);

// A date text "yyyy-m-d" (a four-digit year) with a one-digit month or day
// padded with "0": "2024-3-5" gives "2024-03-05", "2024-03-5" gives
// "2024-03-05"; a padded date comes back unchanged. A text that is no such
// date gives a text that compares as nothing useful, never a failure.
QString paddedDate(const QString& date);

} // namespace reportsql
