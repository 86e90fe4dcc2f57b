/*
 * Gathers the two sides of the clients' accounts, those who owe and those who are owed.
 */
#include "domain/clients/clienthub.h"

#include "base/money.h"
#include "data/sqldb.h"

namespace clients {

Result<QList<ClientDebt>> getClientData(SqlDb& db)
{
    return parties::owedRows(db, parties::clientRegister());
}

Result<PositiveBalances> getna(SqlDb& db)
{
    auto rows = db.readData(QStringLiteral("SELECT * FROM amil WHERE rasif > 0"));
    if (!rows)
        return rows.failure();
    PositiveBalances out;
    out.clients = rows.value();
    // Summed from the very rows returned, so the total matches the list.
    for (const Row& r : out.clients)
        out.total += money::safeDouble(r.value(QStringLiteral("rasif")), 0);
    return out;
}

} // namespace clients
