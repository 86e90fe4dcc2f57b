/*
 * Reads what the shop owes on open credit purchase invoices in two shapes. getamil hands the name
 * filter to the shared party code, while re sums the invoices per supplier number and adds those
 * sums up over the groups. rows() then turns the groups into document rows from memory, without
 * another read.
 */
#include "domain/suppliers/supplierdebts.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/parties/suppliercodes.h"

namespace suppliers {

Result<DebtList> getamil(SqlDb& db, const QString& text)
{
    return parties::debtRows(db, parties::supplierRegister(), text);
}

Rows RemainingAmounts::rows() const
{
    Rows out;
    out.reserve(groups.size());
    for (const RemainingGroup& g : groups) {
        // An unnamed group gets a null name, which a reader can tell apart from a supplier whose
        // name is an empty text.
        out.append(Row::of({{QStringLiteral("moard_id"), g.moardId},
                            {QStringLiteral("name"), g.named ? QVariant(g.name) : QVariant()},
                            {QStringLiteral("total"), g.total},
                            {QStringLiteral("paye"), g.paye},
                            {QStringLiteral("rest"), g.rest}}));
    }
    return out;
}

Result<RemainingAmounts> re(SqlDb& db)
{
    // Grouping comes before the LEFT JOIN, so invoices under a number no supplier has still count.
    // Groups follow their lowest `factb_id`: if supplier 7 has invoices 3 and 9 and supplier 2 has
    // invoice 5, supplier 7 comes first.
    auto rows = db.readData(QStringLiteral("SELECT o.moard_id AS moard_id, r.resc_num AS known, r.resc_name AS name, "
                                           "o.total AS total, o.paye AS paye, o.rest AS rest FROM "
                                           "(SELECT moard_id, MIN(factb_id) AS first, TOTAL(total) AS total, "
                                           "TOTAL(paye) AS paye, TOTAL(rest) AS rest FROM factb WHERE ")
                            + codes::openCreditInvoice()
                            + QStringLiteral(" GROUP BY moard_id) o LEFT JOIN resc r ON r.resc_num = o.moard_id "
                                             "ORDER BY o.first"));
    if (!rows)
        return rows.failure();
    RemainingAmounts out;
    out.groups.reserve(rows.value().size());
    for (const Row& r : rows.value()) {
        RemainingGroup g;
        g.moardId = r.integer(QStringLiteral("moard_id"));
        // Tested on the joined number and not on the name, because a supplier row with a null name
        // still counts as known.
        g.named = !r.isNull(QStringLiteral("known"));
        g.name = r.text(QStringLiteral("name"));
        g.total = money::safeDouble(r.value(QStringLiteral("total")), 0);
        g.paye = money::safeDouble(r.value(QStringLiteral("paye")), 0);
        g.rest = money::safeDouble(r.value(QStringLiteral("rest")), 0);
        out.total += g.total;
        out.paye += g.paye;
        out.rest += g.rest;
        out.groups.append(g);
    }
    return out;
}

} // namespace suppliers
