#pragma once

#include "base/result.h"

#include <QString>
#include <QStringList>

class SqlDb;

namespace startup {

// Kept purchase lines of the cost of goods sold: for a last day, every
// purchase line whose invoice is dated on or before that day, product by
// product in the order a costing takes them (`lines`, written and read by
// reportdata::PurchaseCosts). A profit report of a year reads that one row
// and the lines dated since, instead of every purchase line of every
// earlier year.
//
// A row stays true because triggers on the purchase lines (`buyprod`) and
// their invoices (`factb`) delete, at every insert, change and delete by
// any workstation and inside the same transaction, each kept row whose last
// day the changed line's invoice, or the changed invoice, is dated on or
// before (before and after the change). Nothing else writes them but the
// costing that fills one, inside a transaction of its own that reads the
// lines it keeps.
//
// Made at the first start that lacks it; a start that finds any of its
// triggers missing empties it before making them again.
Status createKeptPurchaseLines(SqlDb& db);

inline constexpr const char* keptPurchaseLinesTable = "purchase_lines_kept";

// True when the table and every one of its triggers are in the file: only
// then may a kept row be read or written.
Result<bool> keptPurchaseLinesWatched(SqlDb& db);

// The statements that make the table and its triggers.
const QStringList& keptPurchaseLinesStatements();

// The table and its triggers as a family of the program's own objects
// (ownobjects.h).
struct OwnObjects;
const OwnObjects& keptPurchaseLinesObjects();

} // namespace startup
