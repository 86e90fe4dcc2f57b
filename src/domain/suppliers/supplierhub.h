#pragma once

#include "domain/parties/partyregister.h"

#include <QList>
#include <QString>

class SqlDb;

// What the supplier hub hands to its two documents: the suppliers who owe
// the shop, and the suppliers the shop owes.
namespace suppliers {

// The suppliers with a balance below 0 (`_DeliveryState.aa`): `resc_num`,
// `resc_name`, `rasrec` and `resc_number` in ascending number, and the sum
// of minus `rasrec` over them.
struct OwingSuppliers {
    Rows suppliers;
    double total = 0;
};
Result<OwingSuppliers> aa(SqlDb& db);

// One supplier the shop owes something: `tot` the rest of its open credit
// purchase invoices, `laho` its `rasrec` when above 0, else 0.
using SupplierOwed = parties::OwedParty;

// The owed list (`_DeliveryState.getname` over the invoice sums of
// `cfats`), in ascending supplier number: every supplier with an open
// credit purchase invoice or a balance above 0. A negative balance is not
// taken off the invoices; invoices of a number no supplier has are left out.
Result<QList<SupplierOwed>> getname(SqlDb& db);
Rows toRows(const QList<SupplierOwed>& owed);

// Both, as the hub reads them when it opens and at each run of tile 4.
struct HubFigures {
    OwingSuppliers owing;
    QList<SupplierOwed> owed;
};
Result<HubFigures> hubFigures(SqlDb& db);

} // namespace suppliers
