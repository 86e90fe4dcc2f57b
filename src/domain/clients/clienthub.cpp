#include "domain/clients/clienthub.h"

#include "base/money.h"
#include "data/sqldb.h"

namespace clients {

Row ClientDebt::toRow() const
{
    return Row::of({{QStringLiteral("id"), id},
                    {QStringLiteral("name"), name},
                    {QStringLiteral("tot"), tot},
                    {QStringLiteral("laho"), laho},
                    {QStringLiteral("tott"), tott}});
}

Result<QList<ClientDebt>> getClientData(SqlDb& db)
{
    // The invoices are summed once per client, then joined to the clients
    // who have such invoices or a negative balance.
    auto rows = db.readData(QStringLiteral(
        "SELECT a.amil_num AS id, COALESCE(a.amil_name, '') AS name, COALESCE(o.tot, 0) AS tot, "
        "CASE WHEN a.rasif < 0 THEN -a.rasif ELSE 0 END AS laho "
        "FROM amil a LEFT JOIN (SELECT amil_id, SUM(rest) AS tot FROM fact "
        "WHERE fact_type = 4 AND rest > 0 AND state = 0 GROUP BY amil_id) o ON o.amil_id = a.amil_num "
        "WHERE o.amil_id IS NOT NULL OR a.rasif < 0 ORDER BY a.amil_num"));
    if (!rows)
        return rows.failure();
    QList<ClientDebt> out;
    out.reserve(rows.value().size());
    for (const Row& r : rows.value()) {
        ClientDebt d;
        d.id = r.integer(QStringLiteral("id"));
        d.name = r.text(QStringLiteral("name"));
        d.tot = money::safeDouble(r.value(QStringLiteral("tot")), 0);
        d.laho = money::safeDouble(r.value(QStringLiteral("laho")), 0);
        d.tott = d.tot + d.laho;
        out.append(d);
    }
    return out;
}

Result<PositiveBalances> getna(SqlDb& db)
{
    auto rows = db.readData(QStringLiteral("SELECT * FROM amil WHERE rasif > 0"));
    if (!rows)
        return rows.failure();
    PositiveBalances out;
    out.clients = rows.value();
    for (const Row& r : out.clients)
        out.total += money::safeDouble(r.value(QStringLiteral("rasif")), 0);
    return out;
}

} // namespace clients
