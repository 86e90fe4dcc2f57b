#include "domain/clients/clientbalance.h"

#include "base/money.h"
#include "data/sqldb.h"

namespace clients {

Result<ClientBalance> clientBalance(SqlDb& db, qint64 clientId)
{
    ClientBalance out;
    if (clientId == 0)
        return out;

    auto owed = db.readData(QStringLiteral("SELECT rest FROM fact WHERE amil_id = ? AND rest > 0 AND state = 0"),
                            {clientId});
    if (!owed)
        return owed.failure();
    for (const Row& r : owed.value())
        out.balance -= money::safeDouble(r.value(QStringLiteral("rest")), 0);

    auto client = db.readData(QStringLiteral("SELECT rasif, amil_sqf FROM amil WHERE amil_num = ?"), {clientId});
    if (!client)
        return client.failure();
    if (client.value().isEmpty())
        return out;
    const Row& row = client.value().first();
    out.creditLimit = money::safeDouble(row.value(QStringLiteral("amil_sqf")), 0);
    out.balance += money::safeDouble(row.value(QStringLiteral("rasif")), 0);
    return out;
}

ClientBalance getdin(SqlDb& db, qint64 clientId)
{
    return clientBalance(db, clientId).valueOr(ClientBalance());
}

Status creditBalance(SqlDb& db, qint64 clientId, double amount)
{
    auto changed = db.updateData(QStringLiteral("UPDATE amil SET rasif = COALESCE(rasif, 0) + ? WHERE amil_num = ?"),
                                 {amount, clientId});
    if (!changed)
        return changed.failure();
    if (changed.value() != 1)
        return Failure::ofKey(QStringLiteral("clientNotFound"), QStringLiteral("client %1").arg(clientId));
    return {};
}

} // namespace clients
