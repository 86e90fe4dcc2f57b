/*
 * Reads what clients still owe on their invoices, and takes the stored balance off only for a
 * reminder.
 */
#include "domain/clients/clientdebts.h"

#include "base/money.h"
#include "data/sqldb.h"

#include <QDebug>

namespace clients {

Result<DebtorList> debtorRows(SqlDb& db, const QString& text)
{
    return parties::debtRows(db, parties::clientRegister(), text);
}

double getRasif(SqlDb& db, qint64 clientId)
{
    auto rows = db.readData(QStringLiteral("SELECT rasif FROM amil WHERE amil_num = ?"), {clientId});
    if (!rows) {
        qWarning().noquote() << "client debts: balance:" << rows.failure().detail;
        return 0;
    }
    if (rows.value().isEmpty())
        return 0;
    return money::safeDouble(rows.value().first().value(QStringLiteral("rasif")), 0);
}

double reminderDebt(double tot, double rasif, int places)
{
    // A negative balance adds to the debt: 100 on invoices with a `rasif` of -20 gives 120, and
    // with 150 gives -50.
    const double debt = money::cutTowardZero(places, tot - rasif);
    return debt == 0 ? 0.0 : debt; // never "-0.0" in the message
}

Result<Rows> gellalldinamil(SqlDb& db)
{
    // The invoices are summed per client before the join, so each client's name is looked up once,
    // and the lowest `fact_id` is kept only to order the rows. The inner join drops clients
    // without an `amil` row.
    return db.readData(QStringLiteral(
        "SELECT CAST(o.amil_id AS TEXT) AS id, COALESCE(a.amil_name, '') AS name, o.total AS total, o.paye AS paye, o.rest AS rest "
        "FROM (SELECT amil_id, MIN(fact_id) AS first, TOTAL(total) AS total, TOTAL(paye) AS paye, "
        "TOTAL(rest) AS rest FROM fact WHERE rest > 0 AND state = 0 AND amil_id <> 0 GROUP BY amil_id) o "
        "JOIN amil a ON a.amil_num = o.amil_id ORDER BY o.first"));
}

} // namespace clients
