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

// The money of a sales invoice `f` (an alias of `fact`) as the reports
// count it. A cash sale paid beyond its total stores the whole sum handed
// over in `paye` and the surplus as a negative `rest`; the surplus was
// either handed back as change or spread over the client's other invoices
// and balance, where it is counted. It is neither a debt nor a payment of
// this invoice.
// What the invoice still owes: its `rest`, 0 for a cash sale's surplus.
QString saleOwed(const QString& f);
// What reached the invoice of what was paid: its `paye` less that surplus.
QString salePaid(const QString& f);
// The part of a cash sale's surplus that was handed back as change: all
// of it without a client, else the change the sale stored (`returner`).
QString saleChange(const QString& f);

// The profit the period's live basket returns (`freturn` with `state` 0
// and `f_id` 0: goods brought back without their invoice, whose sale stays
// live) took back: over their lines (`retprod2`) whose product `p` still
// exists and meets `products` (a condition on `p`), the returned price
// less the product's current cost, times the quantity. A scalar subquery
// on the period bound as ?1 and ?2. A return of a whole invoice takes
// nothing: its invoice is no longer live.
QString basketReturnsMargin(const QString& products = QStringLiteral("1"));

// A date text "yyyy-m-d" (a four-digit year) with a one-digit month or day
// padded with "0": "2024-3-5" gives "2024-03-05", "2024-03-5" gives
// "2024-03-05"; a padded date comes back unchanged. A text that is no such
// date gives a text that compares as nothing useful, never a failure.
QString paddedDate(const QString& date);

} // namespace reportsql
