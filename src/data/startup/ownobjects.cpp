#include "data/startup/ownobjects.h"

#include "data/sqldb.h"

namespace startup {

Result<qint64> objectsNamed(SqlDb& db, const QString& name)
{
    auto rows = db.readData(QStringLiteral("SELECT count(*) AS n FROM sqlite_master WHERE type IN ('table', 'index', 'trigger') "
                                           "AND (name = ?1 OR name GLOB ?1 || '_*')"),
                            {name});
    if (!rows)
        return rows.failure();
    return rows.value().value(0).integer(QStringLiteral("n"));
}

} // namespace startup
