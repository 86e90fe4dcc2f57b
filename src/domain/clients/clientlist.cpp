/*
 * Lists clients by name and deletes one only when nothing stored still refers to it. deleteClient
 * runs deleteRule first, in the same unit of work as the delete, so that the answer still holds
 * when the row goes.
 */
#include "domain/clients/clientlist.h"

#include "data/likepattern.h"
#include "data/sqldb.h"

namespace clients {

Result<Rows> readDa(SqlDb& db, const QString& text)
{
    return db.readData(QStringLiteral("SELECT amil_num, amil_name, amil_number FROM amil WHERE %1 ORDER BY amil_num")
                           .arg(likepattern::contains(QStringLiteral("amil_name"))),
                       {likepattern::anywhere(text)});
}

Result<DeleteBlock> deleteRule(SqlDb& db, qint64 clientId, int places)
{
    // One statement, each test stopping at its first row (on the indexes of
    // the client columns).
    auto rows = db.readData(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM fact WHERE amil_id = ? AND state = 0) AS invoice, "
                       "EXISTS (SELECT 1 FROM sandam WHERE amil_id = ?) AS voucher, "
                       "EXISTS (SELECT 1 FROM freturn WHERE momid = ?) AS ret, "
                       "EXISTS (SELECT 1 FROM bonc WHERE amil_id = ?) AS quote, "
                       "EXISTS (SELECT 1 FROM cfyiftitah WHERE type_cfy = 'amil' AND amil_id = ?) AS opening, "
                       "EXISTS (SELECT 1 FROM amil WHERE amil_num = ? AND ROUND(COALESCE(rasif, 0), ?) <> 0) "
                       "AS balance"),
        {clientId, clientId, clientId, clientId, clientId, clientId, places < 0 ? 0 : places});
    if (!rows)
        return rows.failure();
    // A SELECT of EXISTS tests without a FROM gives exactly one row, even for an unknown client.
    const Row& r = rows.value().first();
    // The order decides which reason is told when several apply: a client with both a voucher and
    // a balance gives Voucher.
    const std::pair<const char*, DeleteBlock> order[] = {
        {"invoice", DeleteBlock::Invoice}, {"voucher", DeleteBlock::Voucher},
        {"ret", DeleteBlock::Return},      {"quote", DeleteBlock::Quote},
        {"opening", DeleteBlock::OpeningBalance}, {"balance", DeleteBlock::Balance},
    };
    for (const auto& [column, block] : order) {
        if (r.integer(QString::fromLatin1(column)) != 0)
            return block;
    }
    return DeleteBlock::None;
}

Result<DeleteBlock> deleteClient(SqlDb& db, qint64 clientId, int places)
{
    return db.transaction([&](Tx& tx) -> Result<DeleteBlock> {
        const DeleteBlock block = deleteRule(tx.db(), clientId, places).value();
        // A block is returned as a successful result, so the caller must look at the value and not
        // only for a failure.
        if (block != DeleteBlock::None)
            return block;
        const int deleted =
            tx.db().deleteData(QStringLiteral("DELETE FROM amil WHERE amil_num = ?"), {clientId}).value();
        // A client already gone has no balance to block it, so unless documents still carry its
        // number it gets this far and fails with 0 rows deleted.
        if (deleted != 1)
            return Failure::ofKey(QStringLiteral("clientNotFound"), QStringLiteral("client %1").arg(clientId));
        return DeleteBlock::None;
    });
}

} // namespace clients
