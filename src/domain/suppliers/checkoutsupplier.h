#pragma once

#include "base/result.h"

#include <QString>

class SqlDb;

// The supplier a purchase posts for: the one picked from the suggestions, an
// existing supplier found by the exact name typed, or a new supplier made
// with that name.
namespace suppliers {

struct CheckoutSupplier {
    qint64 pickedId = 0; // supplier picked from the suggestions (`idmom`), 0 = none
    QString typedName;   // the supplier field, as typed (not trimmed)
    // The user may add suppliers (the suppliers-add permission, tested by
    // the screen). Without it no supplier is made and `refused` is set.
    bool mayAddSupplier = false;
};

struct SettledSupplier {
    qint64 id = 0;            // the supplier of the posting, 0 = none
    bool created = false;     // made here: its details are to be completed
    bool foundByName = false; // an existing supplier matched the typed name
    bool refused = false;     // a supplier would have been made, but the user may not add suppliers
};

// Settles the supplier inside the caller's unit of work. An empty field
// means no supplier; a picked supplier is used while the field holds a
// name and must still exist ("supplierNotFound"); a typed name without a
// pick finds the supplier of exactly that name (letter case and blanks as
// typed), so that no second supplier of one name is made, or makes one
// (`resc_name` the name, `rasrec` 0, `resdmm` 0).
Result<SettledSupplier> settleSupplier(SqlDb& db, const CheckoutSupplier& request);

} // namespace suppliers
