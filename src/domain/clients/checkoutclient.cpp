#include "domain/clients/checkoutclient.h"

#include "data/sqldb.h"
#include "domain/clients/clientnames.h"

namespace clients {

Result<SettledClient> settleClient(SqlDb& db, const CheckoutClient& request)
{
    SettledClient out;
    if (request.typedName.isEmpty()) {
        if (request.emptyName == EmptyName::KeepPicked)
            out.id = request.pickedId;
        return out;
    }
    if (request.pickedId != 0) {
        out.id = request.pickedId;
        return out;
    }

    auto existing = clientByExactName(db, request.typedName);
    if (!existing)
        return existing.failure();
    if (existing.value()) {
        out.id = *existing.value();
        out.foundByName = true;
        return out;
    }
    if (!request.mayAddClient) {
        out.refused = true;
        return out;
    }
    auto id = addClientByName(db, request.typedName, request.newClientBalance);
    if (!id)
        return id.failure();
    out.id = id.value();
    out.created = true;
    return out;
}

} // namespace clients
