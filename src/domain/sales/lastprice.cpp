/*
 * Keeps one remembered price per client and product through a single upsert statement, shared by
 * the standalone write here and the line step of a posting, so both replace a price in the same
 * way.
 */
#include "domain/sales/lastprice.h"

#include "data/sqldb.h"

#include <QDebug>

namespace sales {

const QString& lastPriceUpsertSql()
{
    // The conflict target works only with a unique key over exactly (amil_id, prd_id); without one
    // the statement itself fails.
    static const QString sql = QStringLiteral("INSERT INTO latamilprix (amil_id, prd_id, date, time, prix) "
                                              "VALUES (?, ?, ?, ?, ?) "
                                              "ON CONFLICT(amil_id, prd_id) DO UPDATE SET "
                                              "date = excluded.date, "
                                              "time = excluded.time, "
                                              "prix = excluded.prix");
    return sql;
}

void insertOrUpdate(SqlDb& db, qint64 clientId, qint64 productId, const QString& date, const QString& time,
                    double price)
{
    const auto done = db.arginsertData(lastPriceUpsertSql(), {clientId, productId, date, time, price});
    if (!done.ok())
        qWarning() << "last price not recorded:" << done.failure().detail;
}

} // namespace sales
