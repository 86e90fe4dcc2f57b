#pragma once

#include "base/result.h"

#include <QList>
#include <QString>
#include <QVariantList>

class SqlDb;

// Lines of sale or purchase invoices summed by category, for the reports by
// category of both sides. The grouping is done by the data file in the
// query that reads the lines, so a year of lines comes back as a handful of
// rows.
namespace reportdata {

// A line, or a category's sums: its category text, its unit amount (the
// sale price or the unit cost), its quantity and its line amount.
struct CategoryLine {
    QString cls;
    double prix = 0;
    double qunt = 0;
    double total = 0;

    bool operator==(const CategoryLine&) const = default;
};

// The lines a report groups, as parts of one SELECT: the line's product
// number, three column expressions of the line, the FROM clause of the
// lines with its joins and WHERE (no ORDER BY, no product join), an integer
// key of each line that grows in the order the report reads its lines, the
// category expression over the line's product row `pr` (all of whose
// columns are NULL when the product is gone or the line names none), and
// the values bound to the "?" of `from` (only `from` may hold them). Every
// part is the caller's own SQL text: none may be built from input.
//
// For the sales lines of a period, for instance:
//   product = "l.product_id"                 cls   = "pr.classname"
//   prix    = "l.product_price"              qunt  = "l.product_quantity"
//   total   = "l.price_total"
//   from    = "FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id "
//             "WHERE f.date BETWEEN ? AND ? AND f.state = 0"
//   order   = "f.fact_id * 4294967296 + l.rowid"
//
// The lines are summed by product first and the products then by
// category, so a year of lines is sorted by a number once and the product
// rows are read once a product, not once a line.
struct CategoryLineQuery {
    QString product;
    QString cls;
    QString prix;
    QString qunt;
    QString total;
    QString from;
    QString order;
    QVariantList args;
};

// The categories with their sums, and the sums of every line.
struct CategoryGroups {
    QList<CategoryLine> rows; // one per distinct category text, in the order each first appears
    double total = 0;         // the sum of every line's amount
    double quantity = 0;      // the sum of every line's quantity
};

// One row per distinct category text, in the order of its first line, with
// `prix`, `qunt` and `total` each the sum over that category's lines. A
// category expression that gives none groups those lines under the empty
// text. A failed read fails the grouping.
Result<CategoryGroups> aggregateItems2(SqlDb& db, const CategoryLineQuery& lines);

// The same grouping of lines the caller holds already.
CategoryGroups aggregateItems2(const QList<CategoryLine>& lines);

} // namespace reportdata
