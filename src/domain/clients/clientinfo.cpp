/*
 * Completes a stored client with its contact and registration details in one update.
 */
#include "domain/clients/clientinfo.h"

#include "data/sqldb.h"

namespace clients {

Status saveClientInfo(SqlDb& db, qint64 clientId, const ClientInfo& info)
{
    // Values are bound by position, so their order must follow the SET list. All six columns are
    // overwritten, so the caller must supply every field, not just the changed ones.
    auto changed = db.updateData(QStringLiteral("UPDATE amil SET amil_address = ?, amil_number = ?, amil_nmmf = ?, "
                                                "amil_nmrc = ?, amil_nmai = ?, amil_nmnis = ? WHERE amil_num = ?"),
                                 {info.address, info.phone, info.nif, info.nis, info.ai, info.rc, clientId});
    if (!changed)
        return changed.failure();
    if (changed.value() != 1)
        return Failure::ofKey(QStringLiteral("clientNotFound"), QStringLiteral("client %1").arg(clientId));
    return {};
}

} // namespace clients
