/*
 * Changes a product's stock with one relative UPDATE, run at once by moveStock or added to a batch
 * by queueStockMove. Both take the statement from moveSql, so they round and treat an unset stock
 * alike.
 */
#include "domain/posting/stockdoor.h"

#include "data/sqldb.h"

namespace posting {
namespace {

const QString& moveSql(UnsetStock unset)
{
    // In SQL NULL plus a number is NULL, so an unset stock stays unset here.
    static const QString staysUnset =
        QStringLiteral("UPDATE products2 SET product_quantity = cut3(product_quantity + ?) WHERE product_id = ?");
    static const QString countsAsZero = QStringLiteral(
        "UPDATE products2 SET product_quantity = cut3(COALESCE(product_quantity, 0) + ?) WHERE product_id = ?");
    return unset == UnsetStock::StaysUnset ? staysUnset : countsAsZero;
}

} // namespace

Result<bool> moveStock(SqlDb& db, qint64 productId, double change, UnsetStock unset)
{
    auto changed = db.updateData(moveSql(unset), {change, productId});
    if (!changed)
        return changed.failure();
    return changed.value() > 0;
}

void queueStockMove(Batch& batch, qint64 productId, double change, UnsetStock unset)
{
    batch.update(moveSql(unset), {change, productId});
}

} // namespace posting
