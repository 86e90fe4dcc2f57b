/*
 * Searches the suppliers by name and deletes one unless a test blocks it. deleteSupplier runs
 * deleteBlock inside its own transaction just before the DELETE, so the check and the delete
 * belong to one unit of work. A block comes back as a normal value; a Failure stands for an error
 * or a supplier already gone.
 */
#include "domain/suppliers/supplierlist.h"

#include "data/likepattern.h"
#include "data/sqldb.h"
#include "domain/suppliers/suppliercodes.h"

namespace suppliers {

Result<Rows> readSuppliers(SqlDb& db, const QString& text)
{
    // Only the SQL condition goes in through arg; the searched text is bound as a parameter.
    return db.readData(QStringLiteral("SELECT resc_num, resc_name, resc_number FROM resc WHERE %1 ORDER BY resc_num")
                           .arg(likepattern::contains(QStringLiteral("resc_name"))),
                       {likepattern::anywhere(text)});
}

// The balance is compared at `places` decimals, with null read as 0: at 2 places 0.004 rounds to 0
// and does not block, while 0.006 rounds to 0.01 and does.
Result<DeleteBlock> deleteBlock(SqlDb& db, qint64 supplierId, int places)
{
    // One statement, each test stopping at its first row (on the indexes of
    // the supplier columns).
    auto rows = db.readData(QStringLiteral("SELECT EXISTS (SELECT 1 FROM factb WHERE moard_id = ? AND state = ?) "
                                           "AS invoice, "
                                           "EXISTS (SELECT 1 FROM sandmo WHERE resc_num = ?) AS voucher, "
                                           "EXISTS (SELECT 1 FROM fbreturn WHERE momid = ?) AS ret, "
                                           "EXISTS (SELECT 1 FROM bonc2 WHERE amil_id = ?) AS purchaseorder, "
                                           "EXISTS (SELECT 1 FROM resc WHERE resc_num = ? "
                                           "AND ROUND(COALESCE(rasrec, 0), ?) <> 0) AS balance"),
                            {supplierId, codes::live, supplierId, supplierId, supplierId, supplierId, places});
    if (!rows)
        return rows.failure();
    const Row& r = rows.value().first();
    // The order decides which reason is reported when several apply: a live invoice hides a
    // balance that is not 0.
    const std::pair<const char*, DeleteBlock> order[] = {
        {"invoice", DeleteBlock::Invoice},      {"voucher", DeleteBlock::Voucher},
        {"ret", DeleteBlock::Return},           {"purchaseorder", DeleteBlock::Order},
        {"balance", DeleteBlock::Balance},
    };
    for (const auto& [column, block] : order) {
        if (r.integer(QString::fromLatin1(column)) != 0)
            return block;
    }
    return DeleteBlock::None;
}

Result<DeleteBlock> deleteSupplier(SqlDb& db, qint64 supplierId, int places)
{
    return db.transaction([&](Tx& tx) -> Result<DeleteBlock> {
        const DeleteBlock block = deleteBlock(tx.db(), supplierId, places).value();
        if (block != DeleteBlock::None)
            return block;
        const int deleted =
            tx.db().deleteData(QStringLiteral("DELETE FROM resc WHERE resc_num = ?"), {supplierId}).value();
        // For a missing supplier row the balance test finds nothing and the answer can be None, so
        // the count of deleted rows is what shows that the supplier is gone.
        if (deleted != 1)
            return Failure::ofKey(QStringLiteral("supplierDeletedElsewhere"), QStringLiteral("supplier %1").arg(supplierId));
        return DeleteBlock::None;
    });
}

} // namespace suppliers
