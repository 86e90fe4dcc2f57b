/*
 * Builds the reprint from loadSaleDocument's record and works the client's earlier balance back
 * from the present one.
 */
#include "domain/sales/reprint.h"

#include "base/money.h"
#include "domain/clients/clientbalance.h"

namespace sales {

Result<std::optional<Reprint>> loadReprint(SqlDb& db, qint64 factId)
{
    auto record = loadSaleDocument(db, factId);
    if (!record) {
        // Just this key becomes an empty result; a read that failed for another reason still
        // reaches the caller as a failure.
        if (record.failure().key == QLatin1String("invoiceNotFound"))
            return std::optional<Reprint>();
        return record.failure();
    }
    const Row& h = record.value().header;
    if (h.integer(QStringLiteral("state")) != 0)
        return std::optional<Reprint>();

    Reprint out;
    const qint64 client = h.integer(QStringLiteral("amil_id"));
    if (client != 0) {
        auto balance = clients::clientBalance(db, client);
        if (!balance)
            return balance.failure();
        // With a balance of 50 now, a rest of -20 and no returner give 30 before; a returner of 20
        // cancels that rest and leaves 50.
        out.balanceAfter = balance.value().balance;
        out.balanceBefore = out.balanceAfter + money::safeDouble(h.value(QStringLiteral("rest")), 0)
            + money::safeDouble(h.value(QStringLiteral("returner")), 0);
        out.creditLimit = balance.value().creditLimit;
    }
    out.record = std::move(record.value());
    return std::optional<Reprint>(std::move(out));
}

} // namespace sales
