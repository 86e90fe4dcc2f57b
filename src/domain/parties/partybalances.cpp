/*
 * Reads and moves the balance kept on a party's own row, and sums what its live invoices still
 * carry. Table and column names come from the tables chosen by Party and go into the SQL text,
 * while ids, amounts and the search pattern are bound as values. A failed read or update is handed
 * back to the caller as a failure.
 */
#include "domain/parties/partybalances.h"

#include "base/money.h"
#include "data/likepattern.h"
#include "data/sqldb.h"
#include "data/sqlfunctions.h"
#include "domain/parties/partytables.h"

namespace parties {

Result<Rows> balanceRows(SqlDb& db, Party party, const QString& text, BalanceSign sign)
{
    const PartyTable& t = partyTableOf(party);
    QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE ").arg(t.number, t.name, t.balance, t.table)
                  + likepattern::contains(t.name);
    // Any adds no condition, so a NULL balance is listed only there: NULL satisfies neither
    // comparison.
    if (sign == BalanceSign::Positive)
        sql += QStringLiteral(" AND %1 > 0").arg(t.balance);
    else if (sign == BalanceSign::Negative)
        sql += QStringLiteral(" AND %1 < 0").arg(t.balance);
    return db.readData(sql + QStringLiteral(" ORDER BY %1").arg(t.number), {likepattern::anywhere(text)});
}

Status addToBalance(SqlDb& db, Party party, qint64 partyId, double amount)
{
    const PartyTable& t = partyTableOf(party);
    // The new balance is computed inside the statement from the stored one, with NULL counted as
    // 0. The arg call must stay on the joined text, because the %2 inside the rounded expression
    // is filled by it too.
    auto changed = db.updateData((QStringLiteral("UPDATE %1 SET %2 = ")
                                  + sqlfunctions::atShopPlaces(QStringLiteral("COALESCE(%2, 0) + ?"))
                                  + QStringLiteral(" WHERE %3 = ?"))
                                     .arg(t.table, t.balance, t.number),
                                 {amount, partyId});
    if (!changed)
        return changed.failure();
    if (changed.value() != 1)
        return db.notFoundIn({t.table}, Failure::ofKey(t.notFound, QStringLiteral("%1 %2").arg(t.what).arg(partyId)));
    return {};
}

Result<double> liveInvoicesRest(SqlDb& db, Party party, qint64 partyId)
{
    const InvoiceTables& t = tablesOf(party);
    auto owed = db.readData(QStringLiteral("SELECT rest FROM %1 WHERE %2 = ? AND rest > 0 AND state = 0")
                                .arg(t.invoices, t.party),
                            {partyId});
    if (!owed)
        return owed.failure();
    double rest = 0;
    // Without a matching invoice the sum stays 0. The sum is not rounded here.
    for (const Row& r : owed.value())
        rest += money::safeDouble(r.value(QStringLiteral("rest")), 0);
    return rest;
}

} // namespace parties
