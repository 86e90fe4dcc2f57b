/*
 * Works out who owes what as three grouped SQL reads, one row per client or supplier. The two
 * balance reports join invoice rests and party balances with UNION ALL, each in a column of its
 * own, and add up the grand totals while the rows stream in. A failed read returns its failure and
 * drops what was summed so far.
 */
#include "domain/reports/partydebts.h"

#include "data/sqldb.h"
#include "domain/reports/reportsql.h"

namespace reportdata {

using reportsql::number;

// Each arm fills one amount and leaves 0 in the other, so the grouping merges them: credit
// invoices with rests of 30 and 20 and a `rasif` of -15 give one row with dmm 50 and rasid 15.
Result<ClientDebts> clientDebts(SqlDb& db)
{
    ClientDebts out;
    auto rows = db.readInto<ClientDebt>(
        QStringLiteral("SELECT d.id, a.amil_name, TOTAL(d.dmm), TOTAL(d.rasid) FROM ("
                       "SELECT f.amil_id AS id, %1 AS dmm, 0 AS rasid FROM fact f "
                       "JOIN amil c ON c.amil_num = f.amil_id "
                       "WHERE f.fact_type = 4 AND f.rest > 0 AND f.state = 0 "
                       "UNION ALL SELECT amil_num, 0, -%2 FROM amil WHERE rasif < 0"
                       ") d JOIN amil a ON a.amil_num = d.id GROUP BY d.id ORDER BY d.id")
            .arg(number(QStringLiteral("f.rest")), number(QStringLiteral("rasif"))),
        {}, [&](const sqliteraw::Cells& c) {
            ClientDebt r{c.integer(0), c.text(1), c.real(2), c.real(3)};
            out.dmm += r.dmm;
            out.rasid += r.rasid;
            return r;
        });
    if (!rows)
        return rows.failure();
    out.rows = std::move(rows.value());
    return out;
}

// MIN picks a supplier's earliest place: with invoices at rowids 7 and 12 it stands at 7, whatever
// its balance row. The split between the two parts holds while invoice rowids stay below 2^40.
Result<SupplierBalances> supplierBalances(SqlDb& db)
{
    SupplierBalances out;
    // Each part's place: the open invoices first, in table order, then
    // the balances; a supplier stands where its first row does.
    auto rows = db.readInto<SupplierBalance>(
        QStringLiteral("SELECT d.id, s.resc_name, TOTAL(d.tot), TOTAL(d.laho) FROM ("
                       "SELECT f.moard_id AS id, %1 AS tot, 0 AS laho, f.rowid AS place FROM factb f "
                       "JOIN resc r ON r.resc_num = f.moard_id "
                       "WHERE f.moard_id <> 0 AND f.rest > 0 AND f.state = 0 "
                       "UNION ALL SELECT resc_num, 0, %2, (1 << 40) + rowid FROM resc WHERE rasrec > 0"
                       ") d JOIN resc s ON s.resc_num = d.id GROUP BY d.id ORDER BY MIN(d.place)")
            .arg(number(QStringLiteral("f.rest")), number(QStringLiteral("rasrec"))),
        {}, [&](const sqliteraw::Cells& c) {
            SupplierBalance r{c.integer(0), c.text(1), c.real(2), c.real(3)};
            out.tot += r.tot;
            out.laho += r.laho;
            return r;
        });
    if (!rows)
        return rows.failure();
    out.rows = std::move(rows.value());
    return out;
}

// A term that does not start with a number casts to 0 and counts as not set. SQLite ranks text
// above numbers, so a `rest` that is no number can pass the join yet add 0; HAVING drops a client
// left with nothing.
Result<QList<LatePayer>> latePayers(SqlDb& db)
{
    return db.readInto<LatePayer>(
        QStringLiteral("SELECT a.amil_name, TOTAL(%1), TOTAL(%2), TOTAL(%3) FROM amil a "
                       "JOIN fact f ON f.amil_id = a.amil_num AND f.rest > 0 AND f.state = 0 "
                       "WHERE a.amil_days IS NOT NULL AND CAST(a.amil_days AS REAL) <> 0 "
                       "GROUP BY a.amil_num HAVING TOTAL(%3) > 0 ORDER BY MIN(a.rowid)")
            .arg(number(QStringLiteral("f.total")), number(QStringLiteral("f.paye")), number(QStringLiteral("f.rest"))),
        {}, [](const sqliteraw::Cells& c) { return LatePayer{c.text(0), c.real(1), c.real(2), c.real(3)}; });
}

} // namespace reportdata
