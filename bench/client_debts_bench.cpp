// The client debts on a shop-sized file: 10,000 clients and 300,000 sales
// invoices, one in three on credit, of which one client (the last) owes 300
// open credit invoices of two lines each, and 60 more owe 300 each for the
// payments. Three costs the user waits for:
// - a keystroke in the debts list's search (target under 20 ms), for a text
//   many names contain, one few contain and one none contains;
// - the settle screen of the client with 300 open invoices: its table, its
//   total remaining and the rows of its two reports with every invoice's
//   lines, read when it opens (target under 100 ms);
// - one pay-all in cash over a client's 300 open invoices, written and
//   committed (target under 20 ms).
// The twins run the same statements through the SQLite C API.
#include "benchclients.h"
#include "benchreport.h"

#include "data/sqldb.h"
#include "domain/clients/clientdebts.h"
#include "domain/clients/settleinvoices.h"
#include "domain/clients/settlement.h"

#include <sqlite3.h>

namespace {

using benchdata::done;
using benchdata::rawSpread;

constexpr int invoiceCount = 300000;
constexpr int openPerClient = 300;
constexpr int payingClients = 60; // each side pays 1..30, on a copy of its own
constexpr int payments = 30;
constexpr qint64 shown = 10001; // the client of the settle screen
constexpr double openRest = 12.5;

QString dataFile()
{
    static const QString path = benchdata::shopFile([](const QString& p) {
        benchdata::RawHandle raw(p);
        raw.exec("BEGIN");
        raw.exec(benchclients::fill);
        // The open credit invoices, oldest first: 300 for each paying client
        // and for the one the screen shows, each with two lines.
        const int open = (payingClients + 1) * openPerClient;
        const QByteArray owed =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1 - 1) "
                           "INSERT INTO fact (fact_type, total, paye, rest, rimis, state, tax, byn, amil_id, date, "
                           "time) SELECT 4, 20, 20 - %2, %2, 0, 0, 0, '', CASE WHEN i % %3 = %4 THEN %5 "
                           "ELSE i % %3 + 1 END, '2024-03-01', '09:00:00' FROM n")
                .arg(open)
                .arg(openRest)
                .arg(payingClients + 1)
                .arg(payingClients)
                .arg(shown)
                .toUtf8();
        raw.exec(owed.constData());
        raw.exec("INSERT INTO saledprod (tab_id, fact_id, product_id, product_quantity, product_price) "
                 "SELECT fact_id, fact_id, 1, 1, 10 FROM fact UNION ALL SELECT fact_id, fact_id, 2, 2, 5 FROM fact");
        // Everyone's other sales: paid, cash, or on credit but returned or
        // cancelled.
        const QByteArray rest =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO fact (fact_type, total, paye, rest, rimis, state, tax, byn, amil_id, date, "
                           "time) SELECT CASE WHEN i % 3 = 0 THEN 4 ELSE 5 END, 100, "
                           "CASE WHEN i % 3 = 0 THEN 40 ELSE 100 END, CASE WHEN i % 3 = 0 THEN 60 ELSE 0 END, 0, "
                           "CASE WHEN i % 97 = 0 THEN 1 WHEN i % 89 = 0 THEN 2 ELSE 0 END, 0, '', i % 10000 + 1, "
                           "'2024-01-01', '10:00:00' FROM n")
                .arg(invoiceCount - open)
                .toUtf8();
        raw.exec(rest.constData());
        raw.exec("COMMIT");
    });
    return path;
}

// --- the debts list's search ------------------------------------------------

void search_ours(benchmark::State& state)
{
    SqlDb::bindPath(dataFile());
    SqlDb db;
    for (auto _ : state) {
        for (const QString& text : benchclients::typed(int(state.range(0)))) {
            auto rows = clients::debtorRows(db, text);
            if (!rows) {
                state.SkipWithError("the debts list failed");
                return;
            }
            benchmark::DoNotOptimize(rows.value().total);
        }
    }
    benchclients::perKeystroke(state, benchclients::typed(int(state.range(0))).size());
}
BENCHMARK(search_ours)->Name("debtsSearch/ours")->ArgName("text")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void search_raw(benchmark::State& state)
{
    benchdata::RawHandle raw(dataFile());
    sqlite3_stmt* st = raw.prepare(
        "SELECT a.amil_num, a.amil_name, a.amil_number, TOTAL(f.rest) FROM amil a JOIN fact f "
        "ON f.amil_id = a.amil_num AND f.fact_type = 4 AND f.rest > 0 AND f.state = 0 WHERE a.amil_name LIKE ? "
        "GROUP BY a.amil_num HAVING TOTAL(f.rest) > 0 ORDER BY a.amil_num");
    for (auto _ : state) {
        for (const QString& text : benchclients::typed(int(state.range(0)))) {
            const QByteArray pattern = (QStringLiteral("%") + text + QStringLiteral("%")).toUtf8();
            sqlite3_bind_text(st, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
            double sum = 0;
            while (sqlite3_step(st) == SQLITE_ROW) {
                sum += sqlite3_column_double(st, 3);
                benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
                benchmark::DoNotOptimize(sqlite3_column_text(st, 2));
            }
            sqlite3_reset(st);
            benchmark::DoNotOptimize(sum);
        }
    }
    benchclients::perKeystroke(state, benchclients::typed(int(state.range(0))).size());
    sqlite3_finalize(st);
}
BENCHMARK(search_raw)->Name("debtsSearch/raw")->ArgName("text")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// --- the settle screen's opening --------------------------------------------

void settleOpen_ours(benchmark::State& state)
{
    SqlDb::bindPath(dataFile());
    SqlDb db;
    for (auto _ : state) {
        auto table = clients::fat(db, shown);
        auto total = clients::openCreditRest(db, shown);
        auto reports = clients::settleReports(db, shown);
        if (!table || table.value().size() != openPerClient || !total || !reports
            || reports.value().lineLists.value(openPerClient - 1).size() != 2) {
            state.SkipWithError("the settle screen's read failed");
            return;
        }
        benchmark::DoNotOptimize(total.value() + reports.value().restSum);
    }
}
BENCHMARK(settleOpen_ours)->Name("settleOpen300/ours")->Unit(benchmark::kMillisecond);

void settleOpen_raw(benchmark::State& state)
{
    benchdata::RawHandle raw(dataFile());
    const char* const where = "amil_id = ? AND fact_type = 4 AND rest > 0 AND state = 0";
    const QByteArray table = QStringLiteral("SELECT * FROM fact WHERE %1 ORDER BY fact_id").arg(where).toUtf8();
    const QByteArray sum = QStringLiteral("SELECT TOTAL(rest) FROM fact WHERE %1").arg(where).toUtf8();
    const QByteArray lines = QStringLiteral("SELECT l.* FROM saledprod l JOIN fact f ON f.fact_id = l.fact_id "
                                            "WHERE f.%1 ORDER BY l.fact_id, l.rowid")
                                 .arg(QString::fromLatin1(where).replace(QStringLiteral(" AND "),
                                                                         QStringLiteral(" AND f.")))
                                 .toUtf8();
    // The screen's table and the reports' invoices are the same read.
    sqlite3_stmt* st[] = {raw.prepare(table.constData()), raw.prepare(sum.constData()),
                          raw.prepare(table.constData()), raw.prepare(lines.constData())};
    for (auto _ : state) {
        double seen = 0;
        for (sqlite3_stmt* s : st) {
            sqlite3_bind_int64(s, 1, shown);
            while (sqlite3_step(s) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(s); ++c)
                    seen += sqlite3_column_double(s, c);
            }
            sqlite3_reset(s);
        }
        benchmark::DoNotOptimize(seen);
    }
    for (sqlite3_stmt* s : st)
        sqlite3_finalize(s);
}
BENCHMARK(settleOpen_raw)->Name("settleOpen300/raw")->Unit(benchmark::kMillisecond);

// --- one pay-all over 300 open invoices ---------------------------------------

// Exactly what the client owes: every open invoice is paid.
constexpr double payAmount = openPerClient * openRest;

void payAll_ours(benchmark::State& state)
{
    SqlDb::bindPath(benchdata::freshCopy(dataFile()));
    SqlDb db;
    qint64 client = 0;
    for (auto _ : state) {
        clients::PayAll p;
        p.clientId = ++client;
        p.amount = payAmount;
        p.statement = QStringLiteral("تسديد");
        p.date = QStringLiteral("2024-06-05");
        p.boxSwitch = true;
        const auto paid = clients::payAll(db, p);
        if (!paid || paid.value().payments.size() != openPerClient) {
            state.SkipWithError("the pay-all failed");
            return;
        }
        benchmark::DoNotOptimize(paid.value().voucher);
    }
}
BENCHMARK(payAll_ours)->Name("payAll300/ours")->Iterations(payments)->Unit(benchmark::kMillisecond);

void payAll_raw(benchmark::State& state)
{
    benchdata::RawHandle raw(benchdata::freshCopy(dataFile()));
    sqlite3_stmt* known = raw.prepare("SELECT 1 FROM amil WHERE amil_num = ?");
    sqlite3_stmt* owed = raw.prepare("SELECT TOTAL(rest) FROM fact WHERE amil_id = ? AND fact_type = 4 AND rest > 0 "
                                     "AND state = 0");
    sqlite3_stmt* voucher = raw.prepare("INSERT INTO sandam (sand_type, type_daf, mlgh, amil_id, date, time, byn, fid) "
                                        "VALUES (1, 1, ?, ?, '2024-06-05', '10:05:09', 'تسديد', 1)");
    sqlite3_stmt* open = raw.prepare("SELECT fact_id, rest FROM fact WHERE amil_id = ? AND fact_id <> 0 AND rest > 0 "
                                     "AND state = 0 AND fact_type = 4 ORDER BY fact_id");
    sqlite3_stmt* pay = raw.prepare("UPDATE fact SET rest = rest - ?, paye = COALESCE(paye, 0) + ? WHERE fact_id = ?");
    sqlite3_stmt* row = raw.prepare("INSERT INTO tasdidfact (fact_id, date, time, amount, sandid, byn) "
                                    "VALUES (?, '2024-06-05', '10:05:09', ?, ?, 'تسديد')");
    sqlite3_stmt* box = raw.prepare("UPDATE money SET total = total + ? WHERE total_id = 1");
    sqlite3_stmt* journal = raw.prepare("INSERT INTO editboxmoney (amount, date, time, type, couse, typename, "
                                        "tablee_id) VALUES (?, '2024-06-05', '10:05:09', 1, 'تسديد', 'sandam', ?)");
    qint64 client = 0;
    for (auto _ : state) {
        ++client;
        raw.exec("BEGIN IMMEDIATE");
        sqlite3_bind_int64(known, 1, client);
        done(known);
        sqlite3_bind_int64(owed, 1, client);
        done(owed);
        sqlite3_bind_double(voucher, 1, payAmount);
        sqlite3_bind_int64(voucher, 2, client);
        done(voucher);
        const qint64 number = sqlite3_last_insert_rowid(raw.h);
        rawSpread(open, pay, row, client, number, payAmount);
        sqlite3_bind_double(box, 1, payAmount);
        done(box);
        sqlite3_bind_double(journal, 1, payAmount);
        sqlite3_bind_int64(journal, 2, number);
        done(journal);
        raw.exec("COMMIT");
    }
    for (sqlite3_stmt* s : {known, owed, voucher, open, pay, row, box, journal})
        sqlite3_finalize(s);
}
BENCHMARK(payAll_raw)->Name("payAll300/raw")->Iterations(payments)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv);
}
