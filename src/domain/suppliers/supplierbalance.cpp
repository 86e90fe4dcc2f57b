/*
 * Computes a supplier's printed balance from its stored balance and unpaid invoices, and passes
 * balance changes on to the shared party code.
 */
#include "domain/suppliers/supplierbalance.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/parties/partybalances.h"

namespace suppliers {

Result<double> getdin(SqlDb& db, qint64 supplierId)
{
    auto supplier = db.readData(QStringLiteral("SELECT rasrec FROM resc WHERE resc_num = ?"), {supplierId});
    if (!supplier)
        return supplier.failure();
    if (supplier.value().isEmpty())
        return Failure::technical(QStringLiteral("supplier %1 not found").arg(supplierId));

    auto owed = parties::liveInvoicesRest(db, parties::Party::Supplier, supplierId);
    if (!owed)
        return owed.failure();
    // Both terms count what the shop owes, so both are subtracted: 300 unpaid on invoices with a
    // `rasrec` of -500 gives -300 + 500 = 200, which the supplier owes.
    return -owed.value() - money::safeDouble(supplier.value().first().value(QStringLiteral("rasrec")), 0);
}

Status addToBalance(SqlDb& db, qint64 supplierId, double amount)
{
    return parties::addToBalance(db, parties::Party::Supplier, supplierId, amount);
}

} // namespace suppliers
