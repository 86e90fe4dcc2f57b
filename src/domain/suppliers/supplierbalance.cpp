#include "domain/suppliers/supplierbalance.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/suppliers/suppliercodes.h"

namespace suppliers {

Result<double> getdin(SqlDb& db, qint64 supplierId)
{
    auto supplier = db.readData(QStringLiteral("SELECT rasrec FROM resc WHERE resc_num = ?"), {supplierId});
    if (!supplier)
        return supplier.failure();
    if (supplier.value().isEmpty())
        return Failure::technical(QStringLiteral("supplier %1 not found").arg(supplierId));

    auto owed = db.readData(
        QStringLiteral("SELECT rest FROM factb WHERE moard_id = ? AND rest > 0 AND state = ?"),
        {supplierId, codes::live});
    if (!owed)
        return owed.failure();
    double balance = 0;
    for (const Row& r : owed.value())
        balance -= money::safeDouble(r.value(QStringLiteral("rest")), 0);
    return balance - money::safeDouble(supplier.value().first().value(QStringLiteral("rasrec")), 0);
}

Status addToBalance(SqlDb& db, qint64 supplierId, double amount)
{
    auto changed = db.updateData(QStringLiteral("UPDATE resc SET rasrec = COALESCE(rasrec, 0) + ? WHERE resc_num = ?"),
                                 {amount, supplierId});
    if (!changed)
        return changed.failure();
    if (changed.value() != 1)
        return Failure::ofKey(QStringLiteral("supplierNotFound"), QStringLiteral("supplier %1").arg(supplierId));
    return {};
}

} // namespace suppliers
