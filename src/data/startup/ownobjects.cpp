/*
 * Makes a table with its index and triggers again when the count of objects under its name differs
 * from the count of statements. The count, the statements, the emptying and the fill share one
 * transaction.
 */
#include "data/startup/ownobjects.h"

#include "data/sqldb.h"

namespace startup {

Result<qint64> objectsNamed(SqlDb& db, const QString& name)
{
    // GLOB takes the underscore literally, where LIKE would let it match any character: for
    // `kept`, `kept_insert` counts and `keptlines` does not.
    auto rows = db.readData(QStringLiteral("SELECT count(*) AS n FROM sqlite_master WHERE type IN ('table', 'index', 'trigger') "
                                           "AND (name = ?1 OR name GLOB ?1 || '_*')"),
                            {name});
    if (!rows)
        return rows.failure();
    return rows.value().value(0).integer(QStringLiteral("n"));
}

Result<bool> allObjectsPresent(SqlDb& db, const QString& name, const QStringList& statements)
{
    auto present = objectsNamed(db, name);
    if (!present)
        return present.failure();
    // For 4 statements, a count of 3 and a count of 5 both give false.
    return present.value() == statements.size();
}

Status makeOwnObjects(SqlDb& db, const QString& name, const QStringList& statements, const QString& fill)
{
    return db.transaction([&](Tx& tx) {
        SqlDb& d = tx.db();
        if (allObjectsPresent(d, name, statements).value())
            return;
        for (const QString& statement : statements)
            d.execute(statement).value();
        d.execute(QStringLiteral("DELETE FROM ") + name).value();
        if (!fill.isEmpty())
            d.execute(fill).value();
    });
}

} // namespace startup
