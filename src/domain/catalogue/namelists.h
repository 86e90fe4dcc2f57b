#pragma once

#include "base/result.h"

#include <QString>

class SqlDb;

// The name lists the product forms offer: categories (`class`) and unit
// names (`units`). Names are unique: one is added only when absent.
namespace catalogue {

// Adds a category named `name` trimmed of its outer blanks. Gives the new
// row id, or 0 when that name exists; an empty name is refused.
Result<qint64> addCategory(SqlDb& db, const QString& name);

// Deletes the category and leaves the empty text as the category of every
// product that had it, in one unit of work.
Status deleteCategory(SqlDb& db, const QString& name);

// Adds a unit name the same way as a category.
Result<qint64> addUnitName(SqlDb& db, const QString& name);

} // namespace catalogue
