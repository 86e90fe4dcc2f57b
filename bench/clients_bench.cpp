// The client register on a shop-sized file: 10,000 clients, 300,000 sales
// invoices and 50,000 client vouchers. Three costs the user waits for:
// - a keystroke in the client list's search (the rows read and handed to
//   the list; target under 20 ms), for a text many names contain, one few
//   contain and one none contains;
// - the delete rule of one client (target under 5 ms), for a client that
//   nothing refers to (every test reads to its end) and one with invoices;
// - the client debts rows of the hub (target under 200 ms).
// The twins run the same statements through the SQLite C API.
#include "benchclients.h"
#include "benchreport.h"

#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/clients/clienthub.h"
#include "domain/clients/clientlist.h"
#include "ui/clients/clientlistmodel.h"


#include <sqlite3.h>

namespace {

constexpr int clientCount = 10000;
constexpr qint64 freeClient = clientCount + 1; // nothing refers to it
constexpr qint64 busyClient = 7;

QString dataFile()
{
    static const QString path = [] {
        const QString p = benchdata::dir().filePath(QStringLiteral("shop.BELVOQ"));
        SqlDb::createDataFile(p).value();
        SqlDb db;
        // Rows made by the file itself, in a few statements: names of a first
        // name, a family and a number; one client in four owes an opening
        // balance, one in ten is owed one; one invoice in three on credit, a
        // few returned or cancelled.
        const char* const fill[] = {
            benchclients::fill,
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
            "INSERT INTO fact (fact_type, total, paye, rest, amil_id, date, time, state) "
            "SELECT CASE WHEN i % 3 = 0 THEN 4 ELSE 5 END, 100, CASE WHEN i % 3 = 0 THEN 40 ELSE 100 END, "
            "CASE WHEN i % 3 = 0 THEN 60 ELSE 0 END, i % 10000 + 1, '2024-01-01', '10:00:00', "
            "CASE WHEN i % 97 = 0 THEN 1 WHEN i % 89 = 0 THEN 2 ELSE 0 END FROM n",
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
            "INSERT INTO sandam (sand_type, type_daf, mlgh, date, fid, byn, time, amil_id) "
            "SELECT 1 + i % 2, 3, 25, '2024-01-02', 0, 'x', '11:00:00', i % 10000 + 1 FROM n",
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
            "INSERT INTO freturn (f_id, fact_type, total, state, momid, momname, date, time) "
            "SELECT i * 97, 0, 100, 0, (i * 97) % 10000 + 1, 'x', '2024-01-03', '12:00:00' FROM n",
        };
        db.transaction([&](Tx& tx) {
              for (const char* sql : fill)
                  tx.db().execute(QString::fromUtf8(sql)).value();
          })
            .value();
        // The start of the program makes its indexes, as every start does.
        (void)startup::runAll(db, QString());
        return p;
    }();
    return path;
}

// Steps a statement to its end, adding up its first column.
qint64 drain(sqlite3_stmt* st)
{
    qint64 sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        sum += sqlite3_column_int64(st, 0);
    sqlite3_reset(st);
    return sum;
}

void search_ours(benchmark::State& state)
{
    SqlDb::bindPath(dataFile());
    SqlDb db;
    ClientListModel model;
    for (auto _ : state) {
        for (const QString& text : benchclients::typed(int(state.range(0)))) {
            auto rows = clients::readDa(db, text);
            if (!rows) {
                state.SkipWithError("the search failed");
                return;
            }
            model.setRows(std::move(rows).value());
            benchmark::DoNotOptimize(model.rowCount());
        }
    }
    benchclients::perKeystroke(state, benchclients::typed(int(state.range(0))).size());
}
BENCHMARK(search_ours)->Name("search/ours")->ArgName("text")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void search_raw(benchmark::State& state)
{
    benchdata::RawHandle raw(dataFile());
    sqlite3_stmt* st =
        raw.prepare("SELECT amil_num, amil_name, amil_number FROM amil WHERE amil_name LIKE ? ORDER BY amil_num");
    for (auto _ : state) {
        for (const QString& text : benchclients::typed(int(state.range(0)))) {
            const QByteArray pattern = (QStringLiteral("%") + text + QStringLiteral("%")).toUtf8();
            sqlite3_bind_text(st, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
            benchmark::DoNotOptimize(drain(st));
        }
    }
    benchclients::perKeystroke(state, benchclients::typed(int(state.range(0))).size());
    sqlite3_finalize(st);
}
BENCHMARK(search_raw)->Name("search/raw")->ArgName("text")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

qint64 ruleClient(const benchmark::State& state)
{
    return state.range(0) == 0 ? freeClient : busyClient;
}

void deleteRule_ours(benchmark::State& state)
{
    SqlDb::bindPath(dataFile());
    SqlDb db;
    const qint64 client = ruleClient(state);
    for (auto _ : state) {
        auto block = clients::deleteRule(db, client, 2);
        if (!block) {
            state.SkipWithError("the rule failed");
            return;
        }
        benchmark::DoNotOptimize(block.value());
    }
}
BENCHMARK(deleteRule_ours)->Name("deleteRule/ours")->ArgName("busy")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

void deleteRule_raw(benchmark::State& state)
{
    benchdata::RawHandle raw(dataFile());
    sqlite3_stmt* st = raw.prepare(
        "SELECT EXISTS (SELECT 1 FROM fact WHERE amil_id = ?1 AND state = 0), "
        "EXISTS (SELECT 1 FROM sandam WHERE amil_id = ?1), EXISTS (SELECT 1 FROM freturn WHERE momid = ?1), "
        "EXISTS (SELECT 1 FROM bonc WHERE amil_id = ?1), "
        "EXISTS (SELECT 1 FROM cfyiftitah WHERE type_cfy = 'amil' AND amil_id = ?1), "
        "EXISTS (SELECT 1 FROM amil WHERE amil_num = ?1 AND ROUND(COALESCE(rasif, 0), 2) <> 0)");
    sqlite3_bind_int64(st, 1, ruleClient(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(drain(st));
    sqlite3_finalize(st);
}
BENCHMARK(deleteRule_raw)->Name("deleteRule/raw")->ArgName("busy")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

void debts_ours(benchmark::State& state)
{
    SqlDb::bindPath(dataFile());
    SqlDb db;
    for (auto _ : state) {
        auto rows = clients::getClientData(db);
        if (!rows) {
            state.SkipWithError("the debts failed");
            return;
        }
        benchmark::DoNotOptimize(rows.value().size());
    }
}
BENCHMARK(debts_ours)->Name("debts/ours")->Unit(benchmark::kMillisecond);

void debts_raw(benchmark::State& state)
{
    benchdata::RawHandle raw(dataFile());
    sqlite3_stmt* st = raw.prepare(
        "SELECT a.amil_num AS id, COALESCE(a.amil_name, '') AS name, COALESCE(o.tot, 0) AS tot, "
        "CASE WHEN a.rasif < 0 THEN -a.rasif ELSE 0 END AS laho "
        "FROM amil a LEFT JOIN (SELECT amil_id, SUM(rest) AS tot FROM fact "
        "WHERE fact_type = 4 AND rest > 0 AND state = 0 GROUP BY amil_id) o ON o.amil_id = a.amil_num "
        "WHERE o.amil_id IS NOT NULL OR a.rasif < 0 ORDER BY a.amil_num");
    for (auto _ : state)
        benchmark::DoNotOptimize(drain(st));
    sqlite3_finalize(st);
}
BENCHMARK(debts_raw)->Name("debts/raw")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv);
}
