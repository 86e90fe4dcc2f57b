/*
 * Looks a party up by its number, answering 0 without a query and passing a failed read on as a
 * failure, not as a missing party.
 */
#include "domain/parties/partyrecord.h"

#include "data/sqldb.h"

namespace parties {

Result<bool> exists(SqlDb& db, Party kind, qint64 id)
{
    if (id == 0)
        return false;
    auto rows = db.readData(kind == Party::Client ? QStringLiteral("SELECT 1 FROM amil WHERE amil_num = ?")
                                                  : QStringLiteral("SELECT 1 FROM resc WHERE resc_num = ?"),
                            {id});
    if (!rows)
        return rows.failure();
    return !rows.value().isEmpty();
}

} // namespace parties
