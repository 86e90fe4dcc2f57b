/*
 * Computes a supplier's balance for a purchase and searches suppliers by part of their name.
 * supplierBalance makes two reads, first the open invoices and then the supplier's row, and a
 * failure of either ends it. getdin calls it and passes on only the number, so its callers cannot
 * see whether the row was found.
 */
#include "domain/purchases/supplierchoice.h"

#include "base/money.h"
#include "data/likepattern.h"
#include "data/sqldb.h"
#include "domain/purchases/records.h"

namespace purchases {

Result<SupplierBalance> supplierBalance(SqlDb& db, qint64 supplierId, qint64 editedId)
{
    // TOTAL gives one row holding 0.0 even when no invoice matches, so first() below has a row to
    // read. An invoice with a negative rest offsets nothing: rests of 200 and -50 count as 200.
    auto owed = db.readData(QStringLiteral("SELECT TOTAL(rest) AS owed FROM factb WHERE moard_id = ? AND fact_type = ? "
                                           "AND rest > 0 AND state = ? AND factb_id <> ?"),
                            {supplierId, int(codes::PayType::Term), codes::live, editedId});
    if (!owed)
        return owed.failure();
    auto supplier = db.readData(QStringLiteral("SELECT rasrec FROM resc WHERE resc_num = ?"), {supplierId});
    if (!supplier)
        return supplier.failure();
    SupplierBalance out;
    out.found = !supplier.value().isEmpty();
    const double rasrec = out.found ? money::safeDouble(supplier.value().first().value(QStringLiteral("rasrec")), 0) : 0.0;
    out.balance = -owed.value().first().real(QStringLiteral("owed")) - rasrec;
    return out;
}

Result<double> getdin(SqlDb& db, qint64 supplierId, qint64 editedId)
{
    auto read = supplierBalance(db, supplierId, editedId);
    if (!read)
        return read.failure();
    return read.value().balance;
}

Result<Rows> Serchformoard(SqlDb& db, const QString& text)
{
    if (text.isEmpty())
        return Rows{};
    return db.readData(QStringLiteral("SELECT * FROM resc WHERE %1 ORDER BY resc_num")
                           .arg(likepattern::contains(QStringLiteral("resc_name"))),
                       {likepattern::anywhere(text)});
}

} // namespace purchases
