#pragma once

#include "base/result.h"

#include <QtGlobal>

class SqlDb;

namespace suppliers {

// The balance a supplier voucher prints, read from the data file now:
// minus what the shop still owes on the supplier's live purchase invoices
// (`rest` above 0, whatever their payment type), minus the stored balance
// `rasrec`. Above 0 the supplier owes the shop ("عليكم"); 0 or below the
// shop owes the supplier ("لكم"). A supplier number without a `resc` row
// fails, and so does a failing read.
Result<double> getdin(SqlDb& db, qint64 supplierId);

// Adds `amount` (signed) to the balance `rasrec` of supplier `supplierId`
// in one relative update; fails with "supplierNotFound" when the supplier
// row is gone, so that no money is lost without a word.
Status addToBalance(SqlDb& db, qint64 supplierId, double amount);

} // namespace suppliers
