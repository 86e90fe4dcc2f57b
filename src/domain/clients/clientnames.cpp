#include "domain/clients/clientnames.h"

#include "data/sqldb.h"

namespace clients {

Result<bool> calculateElementCount(SqlDb& db, const QString& name)
{
    // The default collation compares case-sensitively, as the rule wants.
    auto rows = db.readData(QStringLiteral("SELECT COUNT(*) AS n FROM amil WHERE amil_name = ?"), {name});
    if (!rows.ok())
        return rows.failure();
    return !rows.value().isEmpty() && rows.value().first().integer(QStringLiteral("n")) > 0;
}

} // namespace clients
