#include "domain/catalogue/namelists.h"

#include "data/sqldb.h"

namespace catalogue {
namespace {

// One statement: the insert only takes place when no row has the name, so
// two workstations adding the same name make one row.
Result<qint64> addIfAbsent(SqlDb& db, const QString& insertIfAbsent, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return Failure::ofKey(QStringLiteral("fillfield"));
    return db.insertData(insertIfAbsent, {trimmed, trimmed});
}

} // namespace

Result<qint64> addCategory(SqlDb& db, const QString& name)
{
    return addIfAbsent(db,
                       QStringLiteral("INSERT INTO class (classname) SELECT ? "
                                      "WHERE NOT EXISTS (SELECT 1 FROM class WHERE classname = ?)"),
                       name);
}

Status deleteCategory(SqlDb& db, const QString& name)
{
    return db.transaction([&](Tx& tx) {
        tx.db().deleteData(QStringLiteral("DELETE FROM class WHERE classname = ?"), {name}).value();
        tx.db().updateData(QStringLiteral("UPDATE products2 SET classname = '' WHERE classname = ?"), {name}).value();
    });
}

Result<qint64> addUnitName(SqlDb& db, const QString& name)
{
    return addIfAbsent(db,
                       QStringLiteral("INSERT INTO units (unitname) SELECT ? "
                                      "WHERE NOT EXISTS (SELECT 1 FROM units WHERE unitname = ?)"),
                       name);
}

} // namespace catalogue
