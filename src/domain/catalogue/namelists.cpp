/*
 * Runs the SQL behind the category and unit name lists, and builds the condition for a product
 * without a category. Both adds go through one guarded insert and both reads through one loop that
 * drops empty and repeated names, so the two lists keep the same rules. Deleting a category also
 * rewrites products, which is why it alone opens a transaction.
 */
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
    // The trimmed name is bound twice, first as the value to insert and then for the NOT EXISTS
    // test, so a statement passed in needs exactly these two placeholders.
    return db.insertData(insertIfAbsent, {trimmed, trimmed});
}

Result<QStringList> distinctNames(SqlDb& db, const QString& select)
{
    auto rows = db.readData(select);
    if (!rows)
        return rows.failure();
    QStringList names;
    for (const Row& row : rows.value()) {
        const QString name = row.text(QStringLiteral("name"));
        // A repeated name keeps its first place: A, B, A gives A, B.
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

} // namespace

Result<qint64> addCategory(SqlDb& db, const QString& name)
{
    return addIfAbsent(db,
                       QStringLiteral("INSERT INTO class (classname) SELECT ? "
                                      "WHERE NOT EXISTS (SELECT 1 FROM class WHERE classname = ?)"),
                       name);
}

Result<int> deleteCategory(SqlDb& db, const QString& name)
{
    return db.transaction([&](Tx& tx) {
        const int deleted = tx.db().deleteData(QStringLiteral("DELETE FROM class WHERE classname = ?"), {name}).value();
        tx.db().updateData(QStringLiteral("UPDATE products2 SET classname = '' WHERE classname = ?"), {name}).value();
        return deleted;
    });
}

Result<qint64> addUnitName(SqlDb& db, const QString& name)
{
    return addIfAbsent(db,
                       QStringLiteral("INSERT INTO units (unitname) SELECT ? "
                                      "WHERE NOT EXISTS (SELECT 1 FROM units WHERE unitname = ?)"),
                       name);
}

Result<int> deleteUnitName(SqlDb& db, const QString& name)
{
    return db.deleteData(QStringLiteral("DELETE FROM units WHERE unitname = ?"), {name});
}

Result<QStringList> categoryNames(SqlDb& db)
{
    return distinctNames(db, QStringLiteral("SELECT classname AS name FROM class"));
}

Result<QStringList> unitNames(SqlDb& db)
{
    return distinctNames(db, QStringLiteral("SELECT unitname AS name FROM units"));
}

QString noCategorySql(const QString& column)
{
    // noCategory holds no quote, so it stands in the text as it is.
    Q_ASSERT(!noCategory.contains(QLatin1Char('\'')));
    // With the column `p.classname`, each %1 becomes that name. The outer brackets keep the ORs
    // together when a caller joins the condition to others with AND.
    return QStringLiteral("(%1 IS NULL OR %1 = '' OR %1 = '%2')").arg(column, noCategory);
}

} // namespace catalogue
