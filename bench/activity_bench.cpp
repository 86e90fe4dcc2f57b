// The store's activity figures over a year of the report-volume shop: the
// eleven figures of the summary together, and the data of each chart
// (target under 1 s each), each beside the same statements stepped on a
// raw SQLite handle.
#include "benchreport.h"
#include "benchturns.h"
#include "reportvolume.h"

#include "data/sqldb.h"
#include "domain/reports/activityfigures.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace ts = reportdata::trackstore;
namespace charts = reportdata::activitycharts;

// The period handed to each figure of the program. The raw side doesn't read it: RawStatements
// binds its two bounds as literal texts, so a change of the year has to be made in both places, or
// the two sides sum different rows.
const reportdata::Period year{reportvolume::yearFrom, reportvolume::yearTo};

// Both ours() and RawStatements take the path from here, which keeps the two sides on the same
// rows.
QString dataFile()
{
    return reportvolume::dataFile();
}

// Binds the path and opens the connection before it returns, so a caller that asks for the handle
// ahead of its loop keeps the opening out of the timing. The handle is one static object shared by
// the benchmarks, and a connection already open stays as it is.
SqlDb& ours()
{
    return benchdata::boundHandle(dataFile());
}

// The same statements as the figures, as SQL text with the codes written in.
const char* const summarySql[] = {
    "SELECT TOTAL(total), TOTAL(CASE WHEN fact_type = 5 THEN total END), "
    "TOTAL(CASE WHEN fact_type = 4 THEN total END), TOTAL(CASE WHEN fact_type = 3 THEN total END), "
    "TOTAL(CASE WHEN fact_type = 2 THEN total END), TOTAL(rimis), TOTAL(tax), TOTAL(rest) "
    "FROM fact WHERE state <> 2 AND date BETWEEN ?1 AND ?2",
    "SELECT TOTAL(total) FROM freturn WHERE state = 0 AND date BETWEEN ?1 AND ?2",
    "SELECT TOTAL(-rasif) FROM amil WHERE rasif < 0",
    "SELECT TOTAL(mlgh) FROM sandam WHERE sand_type = 1 AND fid IS NOT NULL AND fid <> '' AND date BETWEEN ?1 AND ?2",
    "SELECT (SELECT TOTAL((s.product_price - p.price_cost) * s.product_quantity) FROM fact f JOIN saledprod s "
    "ON s.fact_id = f.fact_id JOIN products2 p ON p.product_id + 0 = +s.product_id WHERE f.state <> 2 AND f.date "
    "BETWEEN ?1 AND ?2) - (SELECT TOTAL((l.product_cost - p.price_cost) * l.product_quantity) FROM freturn r "
    "JOIN retprod2 l ON l.fr_id = r.fr_id JOIN products2 p ON p.product_id + 0 = +l.product_id WHERE r.state = 0 AND "
    "r.f_id = 0 AND r.date BETWEEN ?1 AND ?2) - (SELECT TOTAL(rimis) FROM fact WHERE state <> 2 AND date BETWEEN "
    "?1 AND ?2)",
    "SELECT TOTAL(amount) FROM Masrofat WHERE date BETWEEN ?1 AND ?2",
    "SELECT TOTAL(total), TOTAL(CASE WHEN fact_type = 5 THEN total END), "
    "TOTAL(CASE WHEN fact_type = 4 THEN total END), TOTAL(CASE WHEN fact_type = 3 THEN total END), "
    "TOTAL(CASE WHEN fact_type = 2 THEN total END), TOTAL(rest) FROM factb WHERE state <> 2 AND date BETWEEN ?1 "
    "AND ?2",
    "SELECT TOTAL(total) FROM fbreturn WHERE state = 0 AND date BETWEEN ?1 AND ?2",
    "SELECT TOTAL(rasrec) FROM resc WHERE rasrec >= 0",
    "SELECT TOTAL(mlgh) FROM sandmo WHERE sand_type = 2 AND fid IS NOT NULL AND fid <> '' AND date BETWEEN ?1 AND ?2",
    "SELECT TOTAL(total) FROM money WHERE total_id = 1",
    "SELECT TOTAL(CASE WHEN e.typename IN ('refact', 'factb', 'masrof') THEN -e.amount "
    "WHEN e.typename IN ('rerefact', 'refactb') THEN e.amount WHEN e.typename = 'cfy' THEN e.amount "
    "WHEN e.type = 1 THEN e.amount WHEN e.type = 2 THEN -e.amount ELSE 0 END) FROM editboxmoney e "
    "WHERE e.date BETWEEN ?1 AND ?2",
};

const char* const productsOfLiveSales =
    "SELECT s.product_id AS id, COUNT(*) AS n, MIN(s.fact_id * 4294967296 + s.rowid) AS first, "
    "s.product_name AS line_name FROM fact f JOIN saledprod s ON s.fact_id = f.fact_id "
    "WHERE f.state = 0 AND f.date BETWEEN ?1 AND ?2 GROUP BY s.product_id";

// The raw twin: each statement prepared once, bound to the year and stepped.
struct RawStatements {
    benchdata::RawHandle raw{dataFile()};
    std::vector<sqlite3_stmt*> statements;
    explicit RawStatements(const std::vector<QByteArray>& sql)
    {
        for (const QByteArray& s : sql) {
            sqlite3_stmt* st = raw.prepare(s.constData());
            // Some statements, such as the sums over amil, resc and money, have no period and take
            // no parameters. A repeated ?1 counts once, so the others report 2 however often they
            // name the bounds.
            if (sqlite3_bind_parameter_count(st) > 0) {
                // Bound once for all runs: drain() resets a statement after reading it, and a
                // reset keeps its bindings. SQLITE_STATIC fits because the literals outlive the
                // statement.
                sqlite3_bind_text(st, 1, "2024-01-01", -1, SQLITE_STATIC);
                sqlite3_bind_text(st, 2, "2024-12-31", -1, SQLITE_STATIC);
            }
            statements.push_back(st);
        }
    }
    // The body runs before the member `raw` is destroyed, so the statements are finalized while
    // their connection is still open; sqlite3_close refuses a connection that has statements left.
    ~RawStatements()
    {
        for (sqlite3_stmt* st : statements)
            sqlite3_finalize(st);
    }
    // Gives the bytes of the texts read, numbers adding nothing: the summary, made of TOTAL sums
    // alone, gives 0. The result serves to keep the reads from being optimized away, not as a
    // check of the figures.
    qint64 run()
    {
        qint64 bytes = 0;
        for (sqlite3_stmt* st : statements)
            bytes += benchdata::drain(st);
        return bytes;
    }
};

// A figure of the program on its connection, and its twin's statements.
struct Pair {
    const char* name;
    // True when each figure succeeded; the && chains stop at the first that fails.
    std::function<bool(SqlDb&)> ours;
    std::vector<QByteArray> raw;
};

std::vector<QByteArray> summaryTwin()
{
    std::vector<QByteArray> sql;
    for (const char* s : summarySql)
        sql.emplace_back(s);
    return sql;
}

const std::vector<Pair>& pairs()
{
    static const std::vector<Pair> all = {
        {"summary",
         [](SqlDb& db) {
             // The order differs from that of summarySql, which does no harm because the two sides
             // are compared as wholes.
             return ts::returnmosht(db, year).ok() && ts::totalrasmord(db).ok() && ts::rett(db, year).ok()
                    && ts::totalpayamil(db, year).ok() && ts::allmoney(db).ok() && ts::totalrasamil(db).ok()
                    && ts::moneydays(db, year).ok() && ts::bey(db, year).ok() && ts::faida(db, year).ok()
                    && reportdata::expensesTotal(db, year).ok() && ts::mchtrayat(db, year).ok()
                    && ts::totalpaymoard(db, year).ok();
         },
         summaryTwin()},
        {"columns",
         [](SqlDb& db) {
             // The twin picks summarySql[11] (the editboxmoney sum) and summarySql[5] (the
             // Masrofat sum) by position, so a statement inserted before them in that array shifts
             // what is compared.
             return charts::moneydays(db, year).ok() && charts::bey(db, year).ok() && charts::faida(db, year).ok()
                    && charts::saffaida(db, year).ok();
         },
         {summarySql[11], "SELECT TOTAL(total) FROM fact WHERE state = 0 AND date BETWEEN ?1 AND ?2",
          "SELECT TOTAL(paye) FROM factb WHERE state = 0 AND date BETWEEN ?1 AND ?2", summarySql[5]}},
        {"bestSelling", [](SqlDb& db) { return charts::bestSelling(db, year).ok(); },
         {QByteArray("SELECT g.n, COALESCE(p.product_name || COALESCE(p.price_unit, ''), g.line_name, '') FROM (")
          + productsOfLiveSales
          + ") g LEFT JOIN products2 p ON p.product_id = g.id ORDER BY g.n DESC, g.first DESC LIMIT 5"}},
        {"paymentKinds", [](SqlDb& db) { return charts::paymentKinds(db, year).ok(); },
         {"SELECT COUNT(*), TOTAL(fact_type = 5), TOTAL(fact_type = 4), TOTAL(fact_type = 3), "
          "TOTAL(fact_type = 2) FROM fact WHERE state = 0 AND date BETWEEN ?1 AND ?2"}},
        {"mostProfitable", [](SqlDb& db) { return charts::mostProfitable(db, year).ok(); },
         {QByteArray("SELECT p.product_name, p.product_price - p.price_cost AS margin FROM (") + productsOfLiveSales
          + ") g JOIN products2 p ON p.product_id = g.id WHERE p.product_price - p.price_cost > 0 "
            "ORDER BY margin DESC, g.first DESC LIMIT 5"}},
        {"expensesByAccount", [](SqlDb& db) { return charts::expensesByAccount(db, year).ok(); },
         {"SELECT foracc, TOTAL(amount) FROM Masrofat WHERE date BETWEEN ?1 AND ?2 GROUP BY foracc "
          "ORDER BY MIN(mas_id)"}},
    };
    return all;
}

void timeOurs(benchmark::State& state, const Pair& pair)
{
    SqlDb& db = ours();
    for (auto _ : state) {
        if (!pair.ours(db)) {
            // SkipWithError doesn't leave the loop by itself, hence the break. RatioReporter notes
            // the error, and the program then exits with 1.
            state.SkipWithError("a figure failed");
            break;
        }
    }
}

void timeRaw(benchmark::State& state, const Pair& pair)
{
    // Opening the handle and preparing the statements stay outside the loop, so an iteration times
    // only stepping, reading and resetting.
    RawStatements raw(pair.raw);
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.run());
}

void timeInTurns(benchmark::State& state, const Pair& pair)
{
    SqlDb& db = ours();
    RawStatements raw(pair.raw);
    benchturns::run(
        state, [&] { return pair.ours(db); },
        [&] {
            // run() gives a byte count and no outcome, so this side reports success each time.
            benchmark::DoNotOptimize(raw.run());
            return true;
        });
}

// Each figure three times: the program, its twin, and the two in turns.
void registerPairs()
{
    for (const Pair& pair : pairs()) {
        const std::string name = pair.name;
        // RatioReporter finds the twin by swapping "/ours" for "/raw" and keeping the rest of the
        // name. That rest includes the fixed iteration count ("summary/ours/iterations:5"), so
        // both sides need the same count or no ratio is printed.
        benchmark::RegisterBenchmark((name + "/ours").c_str(), &timeOurs, pair)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        benchmark::RegisterBenchmark((name + "/raw").c_str(), &timeRaw, pair)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        benchmark::RegisterBenchmark((name + "/in_turns").c_str(), &timeInTurns, pair)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Has to come before runWithRatios, which runs what is registered by then.
    registerPairs();
    return runWithRatios(argc, argv);
}
