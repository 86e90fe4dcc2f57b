/*
 * Moves the cash balance and records movements in the journal. post() derives the sign and the
 * stored type from kind and direction and hands both to moveBox(), which checks the amounts and
 * does the two writes in one transaction. udatemonybox() changes the balance alone, so a direct
 * caller must see to the journal itself.
 */
#include "domain/cashbox/boxmoney.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "data/sqlfunctions.h"
#include "domain/posting/postingguard.h"

#include <cmath>

namespace cashbox {
namespace {

// The box's row not found: "damaged" when its table is not whole.
Failure missingRow(SqlDb& db)
{
    return db.notFoundIn({QStringLiteral("money")},
                         Failure::ofKey(QStringLiteral("cashBoxRowMissing"), QStringLiteral("money row 1 not found")));
}

} // namespace

Status udatemonybox(SqlDb& db, double amount)
{
    // The sum is taken inside the statement from the total stored at that moment; reading it first
    // and writing back a result could lose a movement made in between.
    auto changed = db.updateData(QStringLiteral("UPDATE money SET total = ")
                                     + sqlfunctions::atShopPlaces(QStringLiteral("total + ?"))
                                     + QStringLiteral(" WHERE total_id = 1"),
                                 {amount});
    if (!changed)
        return changed.failure();
    // An UPDATE that matches no row is no error in SQL, so the count has to be tested.
    if (changed.value() != 1)
        return missingRow(db);
    return {};
}

Result<double> readBalance(SqlDb& db)
{
    auto rows = db.readData(QStringLiteral("SELECT total FROM money WHERE total_id = 1"));
    if (!rows)
        return rows.failure();
    if (rows.value().isEmpty())
        return missingRow(db);
    return money::safeDouble(rows.value().first().value(QStringLiteral("total")), 0);
}

Result<qint64> post(SqlDb& db, const Movement& m, int places)
{
    const int type = storedType(m.kind, m.direction);
    if (type < 0)
        return Failure::technical(QStringLiteral("a %1 row cannot move money that way").arg(typeName(m.kind)));
    // A negative amount would turn the direction round: -50 going out would add 50. NaN is caught
    // by the finite test, since comparing it with 0 gives false.
    if (!std::isfinite(m.amount) || m.amount < 0)
        return Failure::technical(QStringLiteral("cash movement of %1").arg(m.amount));
    // 50 going out gives a change of -50, while the journal row keeps the positive 50.
    const double change = m.direction == Direction::In ? m.amount : -m.amount;
    return moveBox(db, change, {m.amount, m.date, m.time, type, m.couse, typeName(m.kind), m.tableeId}, places);
}

Result<qint64> moveBox(SqlDb& db, double change, const JournalEntry& entry, int places)
{
    // The balance must stay equal to its journal to the last decimal.
    for (double value : {change, entry.amount}) {
        // Both are tested because a direct caller states them separately.
        if (Status ok = posting::checkAmount(places, value, QStringLiteral("cash box movement")); !ok)
            return ok.failure();
    }
    return db.transaction([&](Tx& tx) -> Result<qint64> {
        udatemonybox(tx.db(), change).value();
        return tx.db()
            .insertData(QStringLiteral("INSERT INTO editboxmoney (amount, date, time, type, couse, typename, tablee_id) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {entry.amount, entry.date, entry.time, entry.type, entry.couse, entry.typeName,
                         entry.tableeId})
            .value();
    });
}

} // namespace cashbox
