/*
 * Supplies the shared steps of a sale posting: reading the edited invoice, settling the client,
 * then shaping the line job, the result and the printed balance from what was read. Failed reads
 * throw, so the functions that take a database belong inside the posting's transaction. The client
 * and the edited invoice are read first because the later steps take them as input.
 */
#include "domain/sales/postingsteps.h"

#include "domain/clients/clientbalance.h"
#include "domain/posting/postingguard.h"

namespace sales {

std::optional<StoredInvoice> editedInvoice(SqlDb& db, const SaleInput& input)
{
    if (input.editedFactId == 0)
        return std::nullopt;
    return loadLiveInvoice(db, input.editedFactId).value();
}

clients::SettledClient settleSaleClient(SqlDb& db, const SaleInput& input, clients::EmptyName emptyName,
                                        double newClientBalance, clients::ClientBalance* opening)
{
    const clients::SettledClient client =
        clients::settleClient(db, {input.pickedClientId, input.clientName, emptyName, newClientBalance,
                                   input.mayAddClient})
            .value();
    // For these two cases `opening` is left untouched; balanceBefore tests the same two conditions
    // before it looks at the balance.
    if (client.created || client.id == 0)
        return client;
    if (!opening) {
        posting::checkClientExists(db, client.id).value();
        return client;
    }
    // The balance's read of the client's row tells whether it is still there.
    *opening = clients::clientBalance(db, client.id).value();
    if (!opening->found)
        throw FailureError(db.notFoundIn({QStringLiteral("amil")},
                                         Failure::ofKey(QStringLiteral("clientNotFound"),
                                                        QStringLiteral("client %1 no longer exists").arg(client.id))));
    return client;
}

LineJob lineJob(const SaleInput& input, qint64 factId, qint64 clientId, const std::optional<StoredInvoice>& edited)
{
    // The values follow the field order of LineJob. The two ids share a type, as do date and time,
    // so a swapped pair would still compile.
    return {factId, clientId, input.date, input.time, edited ? edited->lines : QList<StoredLine>(), input.places};
}

SalePosted postedOf(const SaleInput& input, const SaleAmounts& amounts, const clients::SettledClient& client)
{
    SalePosted out;
    out.clientId = client.id;
    out.clientCreated = client.created;
    out.clientRefused = client.refused;
    out.total = amounts.total;
    out.tax = amounts.tax;
    out.paid = input.paid;
    out.rest = amounts.rest;
    out.headerDiscount = input.headerDiscount;
    return out;
}

double balanceBefore(SqlDb& db, const clients::SettledClient& client, const std::optional<StoredInvoice>& edited)
{
    if (client.id == 0 || client.created)
        return 0.0;
    // A stored balance of -50 with 30 still owed on the edited invoice gives -20, the balance
    // without that invoice's debt.
    return clients::clientBalance(db, client.id).value().balance + (edited ? edited->rest : 0.0);
}

double balanceBefore(const clients::SettledClient& client, const clients::ClientBalance& opening,
                     const std::optional<StoredInvoice>& edited)
{
    if (client.id == 0 || client.created)
        return 0.0;
    return opening.balance + (edited ? edited->rest : 0.0);
}

} // namespace sales
