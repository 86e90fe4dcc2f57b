#pragma once

#include <QString>

class SqlDb;

// The last price per piece charged to each client for each product
// (`latamilprix`, one row per client and product).
namespace sales {

// The upsert statement, with (client, product, date, time, price per piece).
const QString& lastPriceUpsertSql();

// Records the last price of a sale to a client: the row of (client, product)
// is made, or its date, time and price replaced. Gives nothing back: a
// failure is written to the console and the stored price stays as it was.
// Postings write the same statement inside their own unit of work instead.
void insertOrUpdate(SqlDb& db, qint64 clientId, qint64 productId, const QString& date, const QString& time,
                    double price);

} // namespace sales
