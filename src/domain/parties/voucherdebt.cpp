/*
 * Works out a client's debt in two reads, first the open credit invoices and then the stored
 * balance, and a failure of either ends the call without a partial figure.
 */
#include "domain/parties/voucherdebt.h"

#include "base/money.h"
#include "data/sqldb.h"

namespace clients {

Result<double> voucherDebt(SqlDb& db, qint64 clientId)
{
    auto owed = db.readData(
        QStringLiteral("SELECT rest FROM fact WHERE amil_id = ? AND fact_type = 4 AND rest > 0 AND state = 0"),
        {clientId});
    if (!owed)
        return owed.failure();
    double debt = 0;
    for (const Row& r : owed.value())
        debt += money::safeDouble(r.value(QStringLiteral("rest")), 0);

    auto client = db.readData(QStringLiteral("SELECT rasif FROM amil WHERE amil_num = ?"), {clientId});
    if (!client)
        return client.failure();
    // Invoices with 100 and 50 left and a rasif of 30 give 120.
    if (!client.value().isEmpty())
        debt -= money::safeDouble(client.value().first().value(QStringLiteral("rasif")), 0);
    return debt;
}

} // namespace clients
