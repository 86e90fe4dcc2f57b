#include "domain/reports/categorygroups.h"

#include "data/sqldb.h"
#include "domain/reports/reportsql.h"

#include <QHash>

namespace reportdata {

Result<CategoryGroups> aggregateItems2(SqlDb& db, const CategoryLineQuery& lines)
{
    // The lines are summed by product, each product keeping the key of its
    // first line; each category then stands where its first product's key
    // stands. The period's sums ride on every row (and are 0 without rows).
    const QString sql =
        QStringLiteral("SELECT c, SUM(p), SUM(q), SUM(t), SUM(SUM(t)) OVER (), SUM(SUM(q)) OVER () FROM ("
                       "SELECT COALESCE(%1, '') AS c, g.p AS p, g.q AS q, g.t AS t, g.first AS first FROM ("
                       "SELECT %2 AS pid, SUM(%3) AS p, SUM(%4) AS q, SUM(%5) AS t, MIN(%6) AS first %7 GROUP BY 1"
                       ") g LEFT JOIN products2 pr ON %8) GROUP BY c ORDER BY MIN(first)")
            .arg(lines.cls, lines.product, lines.prix, lines.qunt, lines.total, lines.order, lines.from,
                 reportsql::productOfLine(QStringLiteral("pr"), QStringLiteral("g.pid")));
    CategoryGroups out;
    const Status read = db.streamData(sql, lines.args, [&](const sqliteraw::Cells& c) {
        out.rows.append({c.text(0), c.real(1), c.real(2), c.real(3)});
        out.total = c.real(4);
        out.quantity = c.real(5);
        return true;
    });
    if (!read)
        return read.failure();
    return out;
}

CategoryGroups aggregateItems2(const QList<CategoryLine>& lines)
{
    CategoryGroups out;
    QHash<QString, qsizetype> at;
    for (const CategoryLine& line : lines) {
        out.total += line.total;
        out.quantity += line.qunt;
        const auto found = at.constFind(line.cls);
        if (found == at.cend()) {
            at.insert(line.cls, out.rows.size());
            out.rows.append(line);
            continue;
        }
        CategoryLine& row = out.rows[*found];
        row.prix += line.prix;
        row.qunt += line.qunt;
        row.total += line.total;
    }
    return out;
}

} // namespace reportdata
