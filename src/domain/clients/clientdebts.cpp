#include "domain/clients/clientdebts.h"

#include "base/money.h"
#include "data/likepattern.h"
#include "data/sqldb.h"

#include <QDebug>

namespace clients {

Result<DebtorList> debtorRows(SqlDb& db, const QString& text)
{
    // The rests are summed in the file, on the client index of `fact`; an
    // empty search restricts nothing, so that a client without a name is
    // listed too.
    QString sql = QStringLiteral("SELECT a.amil_num AS id, a.amil_name AS name, a.amil_number AS amil_number, "
                                 "TOTAL(f.rest) AS tot FROM amil a JOIN fact f ON f.amil_id = a.amil_num "
                                 "AND f.fact_type = 4 AND f.rest > 0 AND f.state = 0");
    QVariantList args;
    if (!text.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + likepattern::contains(QStringLiteral("a.amil_name"));
        args << likepattern::anywhere(text);
    }
    auto rows = db.readData(sql + QStringLiteral(" GROUP BY a.amil_num HAVING TOTAL(f.rest) > 0 ORDER BY a.amil_num"),
                            args);
    if (!rows)
        return rows.failure();
    DebtorList out;
    out.rows.reserve(rows.value().size());
    for (const Row& r : rows.value()) {
        DebtorRow d;
        d.id = r.integer(QStringLiteral("id"));
        d.name = r.text(QStringLiteral("name"));
        if (!r.isNull(QStringLiteral("amil_number")))
            d.phone = r.text(QStringLiteral("amil_number"));
        d.tot = money::safeDouble(r.value(QStringLiteral("tot")), 0);
        out.total += d.tot;
        out.rows.append(d);
    }
    return out;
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
    const double debt = money::cutTowardZero(places, tot - rasif);
    return debt == 0 ? 0.0 : debt; // never "-0.0" in the message
}

Result<Rows> gellalldinamil(SqlDb& db)
{
    return db.readData(QStringLiteral(
        "SELECT CAST(o.amil_id AS TEXT) AS id, COALESCE(a.amil_name, '') AS name, o.total AS total, o.paye AS paye, o.rest AS rest "
        "FROM (SELECT amil_id, MIN(fact_id) AS first, TOTAL(total) AS total, TOTAL(paye) AS paye, "
        "TOTAL(rest) AS rest FROM fact WHERE rest > 0 AND state = 0 AND amil_id <> 0 GROUP BY amil_id) o "
        "JOIN amil a ON a.amil_num = o.amil_id ORDER BY o.first"));
}

} // namespace clients
