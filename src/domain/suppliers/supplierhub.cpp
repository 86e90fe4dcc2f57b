/*
 * Gathers the two lists of the supplier hub, which follow different rules: aa takes stored
 * balances below 0, getname takes open credit invoices and balances above 0. A supplier with a
 * `rasrec` of -20 and an open invoice therefore stands in both.
 */
#include "domain/suppliers/supplierhub.h"

#include "base/money.h"
#include "data/sqldb.h"

namespace suppliers {

Rows toRows(const QList<SupplierOwed>& owed)
{
    Rows out;
    out.reserve(owed.size());
    for (const SupplierOwed& o : owed)
        out.append(o.toRow());
    return out;
}

Result<OwingSuppliers> aa(SqlDb& db)
{
    auto rows = db.readData(QStringLiteral("SELECT resc_num, resc_name, rasrec, resc_number FROM resc "
                                           "WHERE rasrec < 0 ORDER BY resc_num"));
    if (!rows)
        return rows.failure();
    OwingSuppliers out;
    out.suppliers = rows.value();
    // Subtracting the negative balances makes the total positive: -20 and -30 give 50.
    for (const Row& r : out.suppliers)
        out.total -= money::safeDouble(r.value(QStringLiteral("rasrec")), 0);
    return out;
}

Result<QList<SupplierOwed>> getname(SqlDb& db)
{
    return parties::owedRows(db, parties::supplierRegister());
}

Result<HubFigures> hubFigures(SqlDb& db)
{
    auto owing = aa(db);
    if (!owing)
        return owing.failure();
    auto owed = getname(db);
    if (!owed)
        return owed.failure();
    return HubFigures{owing.value(), owed.value()};
}

} // namespace suppliers
