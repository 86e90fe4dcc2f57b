#pragma once

#include "base/result.h"

#include <QString>

#include <optional>

class SqlDb;

// The supplier register `resc` as the add form and the edit dialog write
// it. Values are written as typed (no trimming; an empty field writes the
// empty text) and always bound. The identifiers keep the register's
// assignment: RC in `resc_nmnis`, NIS in `resc_nmrc`, NIF in `resc_nmmf`,
// AI in `resc_nmai`; new files keep them as text, leading zeros included.
namespace suppliers {

struct SupplierFields {
    QString name;    // `resc_name`
    QString address; // `resc_address`
    QString phone;   // `resc_number`
    QString nif;     // `resc_nmmf`
    QString ai;      // `resc_nmai`
    QString rc;      // `resc_nmnis`
    QString nis;     // `resc_nmrc`

    bool operator==(const SupplierFields&) const = default;
};

// What the add form's name field says: one character or none, or exactly
// the name of a supplier already stored (same characters, letter case and
// blanks).
enum class NameProblem { None, TooShort, Exists };

// The name test of the add form.
Result<NameProblem> nameProblem(SqlDb& db, const QString& name);

// Whether a supplier has exactly this name (`_AddrescState.calculateElementCount`).
Result<bool> calculateElementCount(SqlDb& db, const QString& name);

struct AddOutcome {
    NameProblem refused = NameProblem::None;
    qint64 supplierId = 0; // the supplier written; 0 when refused
};

// Adds a supplier with `rasrec` and `resdmm` 0; the name is tested again
// inside the unit of work that inserts it, so two workstations cannot both
// store one name through the form.
Result<AddOutcome> addSupplier(SqlDb& db, const SupplierFields& fields);

// Writes the seven fields back into supplier `supplierId` as they stand
// (the name is not tested: it may be empty or another supplier's); the
// balance stays. Fails with "supplierDeletedElsewhere" when the supplier is gone.
Status editSupplier(SqlDb& db, qint64 supplierId, const SupplierFields& fields);

// The fields the edit dialog opens with: each stored value as text (a
// value stored as a whole number by an older file gives its digits), a
// missing value the empty text; none when the supplier is gone.
Result<std::optional<SupplierFields>> supplierFields(SqlDb& db, qint64 supplierId);

} // namespace suppliers
