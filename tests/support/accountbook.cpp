/*
 * Answers each balance question with sums over the bound data file, once from the documents plus
 * money the caller counted and once from the kept balances, so a test can compare the two. The
 * signs differ by party: money a client hands over raises its figure, money paid to a supplier
 * lowers the supplier's.
 */
#include "support/accountbook.h"

#include "domain/cashbox/journal.h"
#include "support/datafile.h"

namespace support {

double workedClientBalance(qint64 clientId, double money)
{
    // What a live invoice charges: its total (the cart total, line
    // discounts taken off already) less the header discount, which is
    // `rimis` less the lines' discounts.
    const double charged = scalarReal(
        QStringLiteral("SELECT TOTAL(f.total - COALESCE(f.rimis, 0) + (SELECT TOTAL(COALESCE(l.rimis, 0) * "
                       "l.product_quantity) FROM saledprod l WHERE l.fact_id = f.fact_id)) "
                       "FROM fact f WHERE f.amil_id = ? AND f.state = 0"),
        {clientId});
    const double givenBack =
        scalarReal(QStringLiteral("SELECT TOTAL(total) FROM freturn WHERE f_id = 0 AND momid = ?"), {clientId});
    return money + givenBack - charged;
}

double storedClientBalance(qint64 clientId)
{
    // The id is bound twice, once for each placeholder.
    return scalarReal(QStringLiteral("SELECT (SELECT TOTAL(rasif) FROM amil WHERE amil_num = ?) - "
                                     "(SELECT TOTAL(rest) FROM fact WHERE amil_id = ? AND state = 0 AND rest > 0)"),
                      {clientId, clientId});
}

double workedSupplierBalance(qint64 supplierId, double paid)
{
    const double delivered = scalarReal(
        QStringLiteral("SELECT TOTAL(total - COALESCE(rimis, 0)) FROM factb WHERE moard_id = ? AND state = 0"),
        {supplierId});
    const double sentBack =
        scalarReal(QStringLiteral("SELECT TOTAL(total) FROM fbreturn WHERE f_id = 0 AND momid = ?"), {supplierId});
    return delivered - sentBack - paid;
}

double storedSupplierBalance(qint64 supplierId)
{
    return scalarReal(QStringLiteral("SELECT (SELECT TOTAL(rasrec) FROM resc WHERE resc_num = ?) + "
                                     "(SELECT TOTAL(rest) FROM factb WHERE moard_id = ? AND state = 0 AND rest > 0)"),
                      {supplierId, supplierId});
}

double journalTotal()
{
    // The alias passed in must match the one after FROM.
    return scalarReal(QStringLiteral("SELECT TOTAL(") + cashbox::movementSql(QStringLiteral("e")) +
                      QStringLiteral(") FROM editboxmoney e"));
}

} // namespace support
