// The three start-time checks on a shop-sized file: 20,000 products,
// 5,000 clients with a payment term and 300,000 sales invoices, one in three
// on credit with something still owed. Each check is one statement, its
// dates compared in it, and gives one notification; together they must stay
// under 200 ms. The twin runs the same statements through the SQLite C API,
// with the same date function, counting the rows and reading the first
// three.
#include "benchreport.h"

#include "data/sqldb.h"
#include "data/sqlfunctions.h"
#include "data/startup/startsequence.h"
#include "domain/alerts/startalerts.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <vector>

namespace {

QTemporaryDir& dir()
{
    static QTemporaryDir d;
    return d;
}

QString dataFile()
{
    // Built on the first call only. The statements fill the tables before startup::runAll goes
    // over the file, so the checks meet data that has been through the start sequence.
    static const QString path = [] {
        const QString p = dir().filePath(QStringLiteral("shop.BELVOQ"));
        SqlDb::createDataFile(p).value();
        SqlDb db;
        // The values follow from the row number. Product 3 has quantity 3 and limit 10, so it is
        // low; product 30 has the same limit but quantity 30, so it isn't. Months and days are
        // written without leading zeros, and days stop at 28 so that they exist in every month. As
        // text '2024-10-1' sorts before '2024-4-4', which is why the queries pass dates through
        // stored_date before comparing.
        const char* const fill[] = {
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "INSERT INTO products2 (product_name, product_price, product_brc, price_cost, product_quantity, "
            "product_qnlim, Date_lim) SELECT 'product ' || i, 10, i, 5, i % 40, CASE WHEN i % 3 = 0 THEN 10 ELSE 0 END, "
            "CASE WHEN i % 5 = 0 THEN '2023-' || (1 + i % 12) || '-' || (1 + i % 28) ELSE 'null' END FROM n",
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
            "INSERT INTO amil (amil_num, amil_name, amil_days) SELECT i, 'client ' || i, CASE WHEN i % 2 = 0 THEN 30 ELSE 0 END FROM n",
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
            "INSERT INTO fact (fact_type, total, paye, rest, amil_id, date, time, state) "
            "SELECT CASE WHEN i % 3 = 0 THEN 4 ELSE 5 END, 100, CASE WHEN i % 3 = 0 THEN 40 ELSE 100 END, "
            "CASE WHEN i % 3 = 0 THEN 60 ELSE 0 END, i % 5000 + 1, '2024-' || (1 + i % 12) || '-' || (1 + i % 28), "
            "'10:00:00', CASE WHEN i % 97 = 0 THEN 1 ELSE 0 END FROM n",
        };
        for (const char* sql : fill)
            db.execute(QString::fromLatin1(sql)).value();
        (void)startup::runAll(db, QString());
        return p;
    }();
    return path;
}

void StartAlerts_ours(benchmark::State& state)
{
    SqlDb::bindPath(dataFile());
    SqlDb db;
    // A fixed day keeps the number of alerts the same whenever the benchmark runs. The raw queries
    // spell it out as '2025-01-01', so the two must change together.
    const QDate today(2025, 1, 1);
    for (auto _ : state) {
        int found = 0;
        // The braces run all three checks before the loop body handles the first result.
        for (const auto& check : {alerts::lowStock(db), alerts::expired(db, today), alerts::lateClients(db, today)}) {
            found += check.value().count;
            benchmark::DoNotOptimize(alerts::notice(check.value()));
        }
        benchmark::DoNotOptimize(found);
    }
}

void StartAlerts_raw(benchmark::State& state)
{
    sqlite3* db = nullptr;
    SqlDb::closeAll();
    // Opened read-only. The date function is added to this connection before anything is prepared,
    // since preparing a statement that calls an unknown function fails.
    sqlite3_open_v2(dataFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    (void)sqlfunctions::addTo(db);
    // The last query picks, per client with a term, the lowest-numbered open invoice already
    // overdue. Client 4 has 30 days and invoice 3, dated 2024-4-4 with 60 owed: it fell due on
    // 2024-05-04, so the client is listed once, whatever else is late.
    const char* const queries[] = {
        "SELECT product_name, product_quantity FROM products2 WHERE product_qnlim >= product_quantity "
        "AND product_qnlim != 0 AND typeof(product_quantity) IN ('integer', 'real') ORDER BY product_id",
        "SELECT product_name, stored_date(Date_lim) AS expiry FROM products2 WHERE Date_lim != 'null' "
        "AND expiry < '2025-01-01' ORDER BY product_id",
        "SELECT amil_name, due FROM (SELECT a.amil_num, a.amil_name, "
        "(SELECT date(stored_date(f.date), CAST(a.amil_days AS INTEGER) || ' days') AS d "
        "FROM fact f WHERE f.amil_id = a.amil_num AND f.state = 0 AND f.rest > 0 AND d < '2025-01-01' "
        "ORDER BY f.fact_id LIMIT 1) AS due "
        "FROM amil a WHERE typeof(a.amil_days) IN ('integer', 'real') AND a.amil_days != 0) "
        "WHERE due IS NOT NULL ORDER BY amil_num",
    };
    std::vector<sqlite3_stmt*> statements;
    for (const char* q : queries) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, q, -1, &st, nullptr);
        statements.push_back(st);
    }
    for (auto _ : state) {
        int rows = 0;
        for (sqlite3_stmt* st : statements) {
            int n = 0;
            while (sqlite3_step(st) == SQLITE_ROW) {
                // The test uses n before it is raised, so rows 0, 1 and 2 are read and later ones
                // only counted. The text is copied at once because the next step invalidates
                // SQLite's pointer.
                if (n++ < 3)
                    benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
            }
            // Rewinds the statement so that the next iteration starts again at its first row.
            sqlite3_reset(st);
            rows += n;
        }
        benchmark::DoNotOptimize(rows);
    }
    // Finalized before the close, because sqlite3_close refuses a connection that still has
    // statements.
    for (sqlite3_stmt* st : statements)
        sqlite3_finalize(st);
    sqlite3_close(db);
}

BENCHMARK(StartAlerts_ours)->Name("StartAlerts/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(StartAlerts_raw)->Name("StartAlerts/raw")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv);
}
