// The party reports over the report-volume shop: the busiest client's and
// supplier's statements of a year (with their opening over the years
// before), the debts and balances of every party, the late payers, a year
// of payments by method and the busiest parties' totals by product; each
// beside its statements stepped on a raw SQLite handle. Each pair reads a
// fresh copy of the file; the target is under 1 s a report.
#include "benchreport.h"
#include "reportvolume.h"

#include "data/sqldb.h"
#include "domain/reports/partydebts.h"
#include "domain/reports/paymentmovement.h"
#include "domain/reports/perparty.h"
#include "domain/reports/statements.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <string>

namespace {

// The period of the reports here that take one; the raw statements get its ends as ?1 and ?2, both
// included. The debts, the balances and the late payers take no period.
const reportdata::Period year{reportvolume::yearFrom, reportvolume::yearTo};

// The party with the most rows in `sql` (one number per row).
qint64 busiest(const char* sql)
{
    // Reads the shared data file itself and not a copy, as it only selects. The handle is local,
    // so it is destroyed on return, before the benchmark opens the program's connection.
    benchdata::RawHandle raw{reportvolume::dataFile()};
    // The query has to do its own grouping, ordering and limit: just the first column of the first
    // row is read.
    sqlite3_stmt* st = raw.prepare(sql);
    // The answer when the query gives no row or its step fails: the benchmarks then run for party
    // 1 rather than stop, and may time a statement with nothing in it.
    qint64 id = 1;
    if (sqlite3_step(st) == SQLITE_ROW)
        id = sqlite3_column_int64(st, 0);
    // The statement goes before the handle that made it, since SQLite does not fully close a
    // connection that still has open statements.
    sqlite3_finalize(st);
    return id;
}

// The static is filled on the first call and reused for the rest of the run. This matters because
// the fetch lambdas call busiestClient() again on each pass, where a GROUP BY over the whole of
// fact would be added to the report's time.
qint64 busiestClient()
{
    // Sales with an amil_id of 0 or NULL are left out, or together they could win the count as if
    // they were one client. Invoices of all dates, types and states count, so this is the busiest
    // client of the file and not necessarily of the year measured.
    static const qint64 id = busiest("SELECT amil_id FROM fact WHERE amil_id <> 0 GROUP BY amil_id ORDER BY COUNT(*) DESC LIMIT 1");
    return id;
}

qint64 busiestSupplier()
{
    // As for the client, purchases of all dates, types and states count.
    static const qint64 id = busiest("SELECT moard_id FROM factb GROUP BY moard_id ORDER BY COUNT(*) DESC LIMIT 1");
    return id;
}

// The order matters: the busiest parties first, then a new copy of the file, then its path, then
// the handle, which is given no path of its own and so relies on the one bound before it.
template <typename Fetch>
void runOurs(benchmark::State& state, Fetch fetch)
{
    // Found on a handle of their own before the program's connection opens.
    busiestClient();
    // Both parties are looked up whichever report runs, since this template cannot tell which one
    // the fetch will ask for. Once an earlier benchmark has found them, the two calls cost next to
    // nothing.
    busiestSupplier();
    SqlDb::bindPath(benchdata::freshCopy(reportvolume::dataFile()));
    SqlDb db;
    reportvolume::runFetch(state, db, fetch);
}

// Each statement with the period bound as ?1 and ?2 and the party written
// in as `@`.
std::vector<std::string> partyStatements(qint64 party, std::initializer_list<const char*> statements)
{
    // The texts are strings of their own because the literals cannot be written to; they keep the
    // order in which the statements were given.
    std::vector<std::string> texts;
    for (const char* sql : statements) {
        std::string s(sql);
        // Every @ in the text is replaced, even one inside a quoted literal, so a statement may
        // use the sign for the party and nothing else. With party 42, "r.momid = @" becomes
        // "r.momid = 42". The search restarts from the front each time and still ends, because the
        // digits of a number never bring in a new @.
        for (size_t at = s.find('@'); at != std::string::npos; at = s.find('@'))
            s.replace(at, 1, std::to_string(party));
        texts.push_back(std::move(s));
    }
    return texts;
}

// The raw side of a pair. For reports over all parties the macro passes 0; their statements have
// no @, so the number goes nowhere. For the others the party is an argument, so its lookup is
// finished before the copy is made here.
void runRaw(benchmark::State& state, qint64 party, std::initializer_list<const char*> statements)
{
    // The parameters are numbered, so a statement can repeat the year's ends in each part of its
    // union, as the two account statements do, without more values to bind. The debts use neither.
    reportvolume::runStatements(state, benchdata::freshCopy(reportvolume::dataFile()), year.from, year.to,
                                partyStatements(party, statements));
}

// Gives the program and the raw statements one copy to read, unlike the /ours and /raw benchmarks,
// which each make their own, so both sides work on the same file. The macro passes the same fetch
// and the same statements as it does to those two, which keeps the three results comparable.
template <typename Fetch>
void runInTurns(benchmark::State& state, qint64 party, Fetch fetch, std::initializer_list<const char*> statements)
{
    // The party argument has settled at most one of the two lookups, and neither when it is 0;
    // asking for both here keeps them ahead of the program's connection, as in runOurs.
    busiestClient();
    busiestSupplier();
    // Kept in a variable because the path is needed twice, once to bind the program's handle and
    // once for the raw side.
    const QString copy = benchdata::freshCopy(reportvolume::dataFile());
    SqlDb::bindPath(copy);
    SqlDb db;
    reportvolume::runInTurnsOn(state, db, fetch, copy, year.from, year.to, partyStatements(party, statements));
}

// Each repetition runs at least half a second: a party's reads take a
// few milliseconds, of which the first also prepares the program's
// statements on its new connection (the twin prepares its own before it
// is timed).
#define PARTY_PAIR(name, party, fetch, ...)                                                                    \
    void name##_ours(benchmark::State& state) { runOurs(state, fetch); }                                     \
    BENCHMARK(name##_ours)->Name(#name "/ours")->Unit(benchmark::kMillisecond)->MinTime(0.5);                  \
    void name##_raw(benchmark::State& state) { runRaw(state, party, {__VA_ARGS__}); }                         \
    BENCHMARK(name##_raw)->Name(#name "/raw")->Unit(benchmark::kMillisecond)->MinTime(0.5);                    \
    void name##_inTurns(benchmark::State& state) { runInTurns(state, party, fetch, {__VA_ARGS__}); }          \
    BENCHMARK(name##_inTurns)->Name(#name "/in_turns")->Unit(benchmark::kMillisecond)->MinTime(1.0);

// What a sales invoice asked of its client: its total less the discount
// typed at the payment (`rimis` less the lines' own).
#define CLIENT_ASKED                                                                                           \
    "f.total - (f.rimis - (SELECT TOTAL(d.rimis * d.product_quantity) FROM saledprod d "                      \
    "WHERE d.fact_id = f.fact_id))"

// The client's six sources in one read for the year, and the same as sums
// up to the day before.
#define CLIENT_MOVES(dated)                                                                                    \
    "SELECT 1, r.rowid, r.total, r.retrnmoney, 0, r.date, r.time FROM fbreturn r WHERE r.momid = @ AND "    \
    "r.fact_type = 0 AND r.date " dated " UNION ALL SELECT 2, f.rowid, " CLIENT_ASKED ", "                     \
    "CASE WHEN f.fact_type = 5 THEN f.paye ELSE 0 END, " CLIENT_ASKED ", f.date, f.time FROM fact f "        \
    "WHERE f.amil_id = @ AND f.fact_type IN (4, 5) AND f.state = 0 AND f.date " dated " UNION ALL "          \
    "SELECT 3, v.rowid, v.mlgh, CASE WHEN v.sand_type = 1 THEN v.mlgh ELSE 0 END, "                           \
    "CASE WHEN v.sand_type = 2 THEN v.mlgh ELSE 0 END, v.date, v.time FROM sandam v WHERE v.amil_id = @ "   \
    "AND v.date " dated " UNION ALL SELECT 4, p.rowid, p.amount, p.amount, "                                   \
    "CASE WHEN p.byn = 'ss' THEN 0 ELSE p.amount END, p.date, p.time FROM tasdidfact p "                     \
    "JOIN fact f ON f.fact_id = p.fact_id WHERE f.amil_id = @ AND f.state = 0 AND p.date " dated            \
    " AND (p.byn = 'ss' OR NOT EXISTS (SELECT 1 FROM sandam s WHERE s.sand_id = p.sandid)) UNION ALL "      \
    "SELECT 5, r.rowid, r.total, r.total, 0, r.date, r.time FROM freturn r WHERE r.momid = @ "              \
    "AND COALESCE(r.refundmode, 2) = 2 AND r.date " dated " UNION ALL SELECT 6, c.rowid, c.amount, "          \
    "CASE WHEN c.amount >= 0 THEN c.amount ELSE 0 END, CASE WHEN c.amount < 0 THEN -c.amount ELSE 0 END, "    \
    "c.date, c.time FROM cfyiftitah c WHERE c.type_cfy = 'amil' AND c.amil_id = @ AND c.date " dated

// The first statement lists the year's moves by source and then rowid; the second sums what lies
// before, up to the day before ?1: for 2024-01-01 that is 2023-12-31, so no move counts twice. Its
// leading SELECT with WHERE 0 gives no row but names the columns, which a union takes from its
// first part, so that l and a can be summed. An invoice of 100 with a rimis of 10, 4 of it on the
// lines, asks for 100 - (10 - 4) = 94. An added source needs the same seven columns.
PARTY_PAIR(clientStatement, busiestClient(),
           [](SqlDb& db) { return reportdata::clientStatement(db, busiestClient(), year, 2).ok(); },
           "SELECT * FROM (" CLIENT_MOVES("BETWEEN ?1 AND ?2") ") ORDER BY 1, 2",
           "SELECT TOTAL(l), TOTAL(a) FROM (SELECT 0 AS s, 0 AS o, 0 AS x, 0 AS l, 0 AS a, 0 AS d, 0 AS t WHERE 0 "
           "UNION ALL " CLIENT_MOVES("<= date(?1, '-1 day')") ")")

// What the supplier's account paid of a cash purchase.
#define SUPPLIER_FROM_ACCOUNT                                                                                  \
    "((SELECT TOTAL(a.amount) FROM tasdidfactb a WHERE a.factb_id = f.factb_id AND a.sandid <> 0) "            \
    "+ (SELECT TOTAL(b.amount) FROM tasdidfactbfromfact b WHERE b.factb_id = f.factb_id))"

// The supplier's rows as the statement reads them: the same selects, the
// same rows (a basket return only when its money went onto the account,
// found on the supplier's index) and each row's text.
#define SUPPLIER_MOVES(dated)                                                                                  \
    "SELECT 1, f.rowid, f.date, f.time, f.total - f.rimis, 0, 'فاتورة مشتريات اجل رقم ' || f.factb_id "    \
    "FROM factb f WHERE f.moard_id = @ AND f.fact_type = 4 "                                                  \
    "AND f.state = 0 AND f.date " dated " UNION ALL SELECT 2, f.rowid, f.date, f.time, "                      \
    "CASE WHEN f.state <> 0 AND f.leftonaccount < 0 THEN -f.leftonaccount ELSE 0 END, "                        \
    "CASE WHEN f.state = 0 THEN abs(f.rest) WHEN f.leftonaccount > 0 THEN f.leftonaccount ELSE 0 END, "        \
    "'وارد من شاشة المشتريات للمورد' "                                                                        \
    "FROM factb f WHERE f.moard_id = @ AND f.fact_type IN (4, 5) AND (f.state = 0 AND f.fact_type = 5 "         \
    "AND f.rest < 0 OR f.state <> 0 AND f.leftonaccount <> 0) AND f.date " dated                              \
    " UNION ALL SELECT 2, f.rowid, f.date, f.time, " SUPPLIER_FROM_ACCOUNT " + max(f.rest, 0), 0, "          \
    "'فاتورة مشتريات نقدا رقم ' || f.factb_id FROM factb f "                                                  \
    "WHERE f.moard_id = @ AND f.fact_type = 5 AND f.state = 0 AND f.date " dated                             \
    " AND " SUPPLIER_FROM_ACCOUNT " + max(f.rest, 0) > 0"                                                     \
    " UNION ALL SELECT 3, v.rowid, v.date, v.time, CASE WHEN v.sand_type = 1 THEN v.mlgh ELSE 0 END, "        \
    "CASE WHEN v.sand_type <> 2 THEN 0 WHEN v.byn = 'rfb' THEN max(0, v.mlgh - (SELECT TOTAL(p.amount) "     \
    "FROM tasdidfactb p WHERE p.factb_id = v.fid AND p.byn IS NOT 'bs')) ELSE v.mlgh END, "                   \
    "CASE WHEN v.sand_type = 1 THEN 'سند ق ر ' || v.sand_id || ' :' || COALESCE(v.byn, '') "                  \
    "ELSE 'سند ص ر ' || v.sand_id || ' : ' || CASE WHEN v.byn = 'ss' THEN 'سداد من شاشة المشتريات للمورد' "   \
    "ELSE COALESCE(v.byn, '') END END FROM sandmo v "                                                         \
    "WHERE v.resc_num = @ AND v.date " dated " UNION ALL SELECT 4, p.rowid, p.date, p.time, 0, p.amount, "   \
    "'سداد من شاشة المشتريات للمورد ف ر ' || p.factb_id "                                                     \
    "FROM tasdidfactb p JOIN factb f ON f.factb_id = p.factb_id WHERE f.moard_id = @ AND f.state = 0 "       \
    "AND p.byn = 'bs' AND p.date " dated " UNION ALL SELECT 5, r.rowid, r.date, r.time, 0, r.total, "         \
    "'فاتورة مرتجع مشتريات رقم ' || r.fbr_id FROM fbreturn r WHERE r.momid = @ AND +r.f_id = 0 "            \
    "AND COALESCE(r.refundmode, 2) = 2 AND r.date " dated " UNION ALL SELECT 6, c.rowid, "                     \
    "c.date, c.time, c.amount, 0, 'رصيد إفتتاحي من إقفال السنة المالية  [ ' || substr(c.date, 1, 4) || ' ]' " \
    "FROM cfyiftitah c WHERE c.type_cfy = 'moard' AND c.amil_id = @ AND c.date " dated

PARTY_PAIR(supplierStatement, busiestSupplier(),
           [](SqlDb& db) { return reportdata::supplierStatement(db, busiestSupplier(), year, 2).ok(); },
           "SELECT * FROM (" SUPPLIER_MOVES("BETWEEN ?1 AND ?2") ") ORDER BY 3, 4, 1, 2",
           "SELECT TOTAL(m.l), TOTAL(m.a) FROM (SELECT 0 AS k, 0 AS o, 0 AS d, 0 AS t, 0 AS l, 0 AS a, 0 AS b WHERE 0 "
           "UNION ALL " SUPPLIER_MOVES("<= date(?1, '-1 day')") ") m")

PARTY_PAIR(clientDebts, 0, [](SqlDb& db) { return reportdata::clientDebts(db).ok(); },
           "SELECT d.id, a.amil_name, TOTAL(d.dmm), TOTAL(d.rasid) FROM (SELECT f.amil_id AS id, f.rest AS dmm, "
           "0 AS rasid FROM fact f JOIN amil c ON c.amil_num = f.amil_id WHERE f.fact_type = 4 AND f.rest > 0 "
           "AND f.state = 0 UNION ALL SELECT amil_num, 0, -rasif FROM amil WHERE rasif < 0) d "
           "JOIN amil a ON a.amil_num = d.id GROUP BY d.id ORDER BY d.id")

PARTY_PAIR(supplierBalances, 0, [](SqlDb& db) { return reportdata::supplierBalances(db).ok(); },
           "SELECT d.id, s.resc_name, TOTAL(d.tot), TOTAL(d.laho) FROM (SELECT f.moard_id AS id, f.rest AS tot, "
           "0 AS laho, f.rowid AS place FROM factb f JOIN resc r ON r.resc_num = f.moard_id WHERE f.moard_id <> 0 "
           "AND f.rest > 0 AND f.state = 0 UNION ALL SELECT resc_num, 0, rasrec, (1 << 40) + rowid FROM resc "
           "WHERE rasrec > 0) d JOIN resc s ON s.resc_num = d.id GROUP BY d.id ORDER BY MIN(d.place)")

PARTY_PAIR(latePayers, 0, [](SqlDb& db) { return reportdata::latePayers(db).ok(); },
           "SELECT a.amil_name, TOTAL(f.total), TOTAL(f.paye), TOTAL(f.rest) FROM amil a JOIN fact f "
           "ON f.amil_id = a.amil_num AND f.rest > 0 AND f.state = 0 WHERE a.amil_days IS NOT NULL "
           "AND CAST(a.amil_days AS REAL) <> 0 GROUP BY a.amil_num HAVING TOTAL(f.rest) > 0 ORDER BY MIN(a.rowid)")

PARTY_PAIR(clientReceiptsByMethod, 0,
           [](SqlDb& db) { return reportdata::customerPaymentsBy(db, year, clients::codes::Method::Cash).ok(); },
           "SELECT v.date, v.time, a.amil_name, v.sand_id, v.byn, v.mlgh FROM sandam v LEFT JOIN amil a "
           "ON a.amil_num = v.amil_id WHERE v.type_daf = 1 AND v.sand_type = 1 AND v.fid != 0 "
           "AND v.date BETWEEN ?1 AND ?2")

PARTY_PAIR(supplierPaymentsByMethod, 0,
           [](SqlDb& db) { return reportdata::supplierPaymentsBy(db, year, suppliers::codes::Method::Cash).ok(); },
           "SELECT v.date, v.time, s.resc_name, v.sand_id, v.byn, v.mlgh FROM sandmo v LEFT JOIN resc s "
           "ON s.resc_num = v.resc_num WHERE v.type_daf = 1 AND v.sand_type = 2 AND v.fid != 0 "
           "AND v.date BETWEEN ?1 AND ?2")

PARTY_PAIR(clientProductTotals, busiestClient(),
           [](SqlDb& db) { return reportdata::clientProductTotals(db, busiestClient(), year).ok(); },
           "SELECT MIN(f.rowid * 4294967296 + l.rowid), CAST(p.product_brc AS INTEGER), l.product_name, p.price_unit, "
           "l.product_price, TOTAL(l.product_quantity), TOTAL(l.price_total) FROM fact f JOIN saledprod l "
           "ON l.fact_id = f.fact_id LEFT JOIN products2 p ON p.product_id = l.product_id WHERE f.amil_id = @ "
           "AND f.fact_type != 1 AND f.date BETWEEN ?1 AND ?2 "
           "GROUP BY COALESCE(CAST(p.product_brc AS TEXT), 'gone ' || l.product_id) ORDER BY 1")

PARTY_PAIR(supplierProductTotals, busiestSupplier(),
           [](SqlDb& db) { return reportdata::supplierProductTotals(db, busiestSupplier(), year).ok(); },
           "SELECT MIN(f.rowid * 4294967296 + l.rowid), CAST(p.product_brc AS INTEGER), l.product_name, p.price_unit, "
           "l.product_cost, TOTAL(l.product_quantity), TOTAL(l.cost_total) FROM factb f JOIN buyprod l "
           "ON l.factb_id = f.factb_id LEFT JOIN products2 p ON p.product_id = l.product_id WHERE f.moard_id = @ "
           "AND f.fact_type != 1 AND f.date BETWEEN ?1 AND ?2 "
           "GROUP BY COALESCE(CAST(p.product_brc AS TEXT), 'gone ' || l.product_id) ORDER BY 1")

PARTY_PAIR(clientInvoicePages, busiestClient(),
           [](SqlDb& db) { return reportdata::clientInvoicePages(db, busiestClient(), year).ok(); },
           // Change handed back on a cash sale (type 5) is neither paid nor
           // owed, as the report gives it.
           "SELECT f.fact_id, f.date, f.fact_type, f.rimis, "
           "f.paye - CASE WHEN f.fact_type = 5 AND f.rest < 0 THEN -f.rest ELSE 0 END, "
           "f.rest + CASE WHEN f.fact_type = 5 AND f.rest < 0 THEN -f.rest ELSE 0 END, f.tax, f.total, l.rowid, "
           "COALESCE(p.product_name, l.product_name), p.price_unit, l.product_price, l.product_quantity, l.price_total "
           "FROM fact f LEFT JOIN saledprod l ON l.fact_id = f.fact_id LEFT JOIN products2 p "
           "ON p.product_id = l.product_id WHERE f.amil_id = @ AND f.fact_type != 1 AND f.state = 0 "
           "AND f.date BETWEEN ?1 AND ?2 ORDER BY f.rowid, l.rowid")

} // namespace

// PARTY_PAIR puts the party expression inside the benchmark functions, so registering them before
// main runs no query: the busiest parties are first looked up when a benchmark runs, after the
// application object exists.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runWithRatios(argc, argv);
}
