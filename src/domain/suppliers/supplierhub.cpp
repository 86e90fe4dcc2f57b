#include "domain/suppliers/supplierhub.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/suppliers/suppliercodes.h"

namespace suppliers {

Row SupplierOwed::toRow() const
{
    return Row::of({{QStringLiteral("id"), id},
                    {QStringLiteral("name"), name},
                    {QStringLiteral("tot"), tot},
                    {QStringLiteral("laho"), laho},
                    {QStringLiteral("tott"), tott}});
}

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
    for (const Row& r : out.suppliers)
        out.total -= money::safeDouble(r.value(QStringLiteral("rasrec")), 0);
    return out;
}

Result<QList<SupplierOwed>> getname(SqlDb& db)
{
    // The open credit invoices are summed once per supplier number, then
    // joined to the suppliers who have such invoices or a positive balance.
    auto rows = db.readData(
        QStringLiteral("SELECT r.resc_num AS id, COALESCE(r.resc_name, '') AS name, COALESCE(o.tot, 0.0) AS tot, "
                       "CASE WHEN r.rasrec > 0 THEN r.rasrec ELSE 0.0 END AS laho "
                       "FROM resc r LEFT JOIN (SELECT moard_id, SUM(rest) AS tot FROM factb WHERE ")
        + codes::openCreditInvoice()
        + QStringLiteral(" GROUP BY moard_id) o ON o.moard_id = r.resc_num "
                         "WHERE o.moard_id IS NOT NULL OR r.rasrec > 0 ORDER BY r.resc_num"));
    if (!rows)
        return rows.failure();
    QList<SupplierOwed> out;
    out.reserve(rows.value().size());
    for (const Row& r : rows.value()) {
        SupplierOwed o;
        o.id = r.integer(QStringLiteral("id"));
        o.name = r.text(QStringLiteral("name"));
        o.tot = money::safeDouble(r.value(QStringLiteral("tot")), 0);
        o.laho = money::safeDouble(r.value(QStringLiteral("laho")), 0);
        o.tott = o.tot + o.laho;
        out.append(o);
    }
    return out;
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
