#pragma once

#include "base/result.h"

#include <QString>
#include <QStringList>

class SqlDb;

// The name lists the product forms offer: categories (`class`) and unit
// names (`units`). Names are unique: one is added only when absent.
namespace catalogue {

// The category of a product that has none, first in the forms' list.
inline const QString noCategory = QStringLiteral("لا يوجد");
// The condition "the product has no category" on a `classname` column
// (with its table alias when it needs one): none, the empty text that a
// deleted category leaves, or noCategory. The constant is part of the text;
// nothing is bound.
QString noCategorySql(const QString& column = QStringLiteral("classname"));

// The category filter's entry for every category.
inline const QString allCategories = QStringLiteral("الكل");

// Adds a category named `name` trimmed of its outer blanks. Gives the new
// row id, or 0 when that name exists; an empty name is refused.
Result<qint64> addCategory(SqlDb& db, const QString& name);

// Deletes the category and leaves the empty text as the category of every
// product that had it, in one unit of work; the products lose the name even
// when its row was gone already. Gives the number of category rows deleted.
Result<int> deleteCategory(SqlDb& db, const QString& name);

// Adds a unit name the same way as a category.
Result<qint64> addUnitName(SqlDb& db, const QString& name);

// Deletes the unit name; no product changes. Gives the rows deleted.
Result<int> deleteUnitName(SqlDb& db, const QString& name);

// The names stored, each once and none empty, in the order read.
Result<QStringList> categoryNames(SqlDb& db);
Result<QStringList> unitNames(SqlDb& db);

} // namespace catalogue
