/*
 * Looks clients up in `amil` by name, once for an exact match that can leave one client out and
 * once for the suggestions of a partly typed name.
 */
#include "domain/clients/clientnames.h"

#include "data/likepattern.h"
#include "data/sqldb.h"

namespace clients {

Result<bool> calculateElementCount(SqlDb& db, const QString& name, qint64 exceptId)
{
    // The default collation compares case-sensitively, as the rule wants.
    auto rows = db.readData(QStringLiteral("SELECT 1 FROM amil WHERE amil_name = ? AND amil_num <> ? LIMIT 1"),
                            {name, exceptId});
    if (!rows.ok())
        return rows.failure();
    return !rows.value().isEmpty();
}

Result<Rows> Serchforamil(SqlDb& db, const QString& text)
{
    if (text.isEmpty())
        return Rows();
    // The condition and the bound pattern both come from likepattern, so the two calls must be
    // changed together.
    return db.readData(QStringLiteral("SELECT * FROM amil WHERE ") + likepattern::contains(QStringLiteral("amil_name")),
                       {likepattern::anywhere(text)});
}

} // namespace clients
