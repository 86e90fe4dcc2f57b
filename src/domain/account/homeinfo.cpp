/*
 * Reads row 1 of `iadadat` through one helper that turns both a failed read and a missing row into
 * a Failure, so Stroe and getpart go on only with a row in hand. Stroe returns what it read, while
 * getpart writes to the process-wide pos::decimalplaces.
 */
#include "domain/account/homeinfo.h"

#include "base/pos.h"
#include "data/sqldb.h"

namespace account {
namespace {

Result<Row> settingsRow(SqlDb& db, const QString& sql)
{
    auto rows = db.readData(sql);
    if (!rows)
        return rows.failure();
    if (rows.value().isEmpty())
        return Failure::technical(QStringLiteral("iadadat has no row 1"));
    return rows.value().first();
}

} // namespace

Result<StoreHeader> Stroe(SqlDb& db)
{
    auto row = settingsRow(db, QStringLiteral("SELECT Storename, store_image FROM iadadat WHERE mas_id = 1"));
    if (!row)
        return row.failure();
    StoreHeader h;
    h.storeName = row.value().text(QStringLiteral("Storename"));
    if (!row.value().isNull(QStringLiteral("store_image")))
        h.storeImage = row.value().text(QStringLiteral("store_image"));
    return h;
}

Status getpart(SqlDb& db)
{
    auto row = settingsRow(db, QStringLiteral("SELECT numpart FROM iadadat WHERE mas_id = 1"));
    if (!row)
        return row.failure();
    // Tested before the assignment, so a NULL leaves the number of decimals in force as it was.
    if (row.value().isNull(QStringLiteral("numpart")))
        return Failure::technical(QStringLiteral("iadadat.numpart is empty"));
    pos::decimalplaces = int(row.value().integer(QStringLiteral("numpart")));
    return {};
}

} // namespace account
