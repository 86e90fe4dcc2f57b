#include "domain/cashbox/boxmoney.h"

#include "data/sqldb.h"

namespace cashbox {

Status udatemonybox(SqlDb& db, double amount)
{
    auto changed = db.updateData(QStringLiteral("UPDATE money SET total = total + ? WHERE total_id = 1"), {amount});
    if (!changed)
        return changed.failure();
    if (changed.value() != 1)
        return Failure::ofKey(QStringLiteral("cashBoxRowMissing"), QStringLiteral("money row 1 not found"));
    return {};
}

Result<qint64> moveBox(SqlDb& db, double change, const JournalEntry& entry)
{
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
