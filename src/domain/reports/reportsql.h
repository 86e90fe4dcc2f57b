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

// A date text "yyyy-m-d" (a four-digit year) with a one-digit month or day
// padded with "0": "2024-3-5" gives "2024-03-05", "2024-03-5" gives
// "2024-03-05"; a padded date comes back unchanged. A text that is no such
// date gives a text that compares as nothing useful, never a failure.
QString paddedDate(const QString& date);

} // namespace reportsql
