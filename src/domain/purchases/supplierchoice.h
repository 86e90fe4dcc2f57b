#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QString>

class SqlDb;

// The supplier block of the purchase Pay dialog: suggestions by part of the
// name and the balance of the supplier picked.
namespace purchases {

// The balance the purchase screen shows for supplier `supplierId`: minus
// the rest of the supplier's live term invoices still owed, leaving out
// invoice `editedId` (the one under edit, 0 for none), minus `rasrec` (0
// when the supplier row is missing). Above 0 the supplier owes the shop
// (`Uponyou`), 0 or below the shop owes the supplier (`Foryou`).
Result<double> getdin(SqlDb& db, qint64 supplierId, qint64 editedId = 0);

// getdin's balance, and whether the supplier's row was found: the read of
// that row proves the supplier is still there, so that a posting reading
// the balance needs no statement of its own for that.
struct SupplierBalance {
    double balance = 0;
    bool found = false;
};
Result<SupplierBalance> supplierBalance(SqlDb& db, qint64 supplierId, qint64 editedId = 0);

// The suppliers whose name contains `text` (bound; SQLite's LIKE ignores
// the case of ASCII letters), every column, in table order; an empty text
// gives none without a query.
Result<Rows> Serchformoard(SqlDb& db, const QString& text);

} // namespace purchases
