/*
 * Works out a client's balance from two figures of opposite sign, the rest owed on live invoices
 * and the stored `rasif`, and changes the stored one through the shared party code.
 */
#include "domain/clients/clientbalance.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/parties/partybalances.h"

namespace clients {

Result<ClientBalance> clientBalance(SqlDb& db, qint64 clientId)
{
    ClientBalance out;
    if (clientId == 0)
        return out;

    auto owed = parties::liveInvoicesRest(db, parties::Party::Client, clientId);
    if (!owed)
        return owed.failure();
    // Set before the client row is read, so a number without a row still shows its debt. With 80
    // owed and a `rasif` of 50 the balance ends at -30.
    out.balance = -owed.value();

    auto client = db.readData(QStringLiteral("SELECT rasif, amil_sqf FROM amil WHERE amil_num = ?"), {clientId});
    if (!client)
        return client.failure();
    if (client.value().isEmpty())
        return out;
    const Row& row = client.value().first();
    out.found = true;
    out.creditLimit = money::safeDouble(row.value(QStringLiteral("amil_sqf")), 0);
    out.balance += money::safeDouble(row.value(QStringLiteral("rasif")), 0);
    return out;
}

ClientBalance getdin(SqlDb& db, qint64 clientId)
{
    // A failed read looks the same here as client 0.
    return clientBalance(db, clientId).valueOr(ClientBalance());
}

Status creditBalance(SqlDb& db, qint64 clientId, double amount)
{
    return parties::addToBalance(db, parties::Party::Client, clientId, amount);
}

} // namespace clients
