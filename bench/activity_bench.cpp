// The store's activity figures for one year of a shop of three years:
// 100,000 products, 300,000 sales invoices with 1,000,000 lines, 10,000
// sales returns, 20,000 purchase invoices, 10,000 clients, 500 suppliers,
// 40,000 vouchers, 300,000 cash journal rows and 10,000 expenses. The
// eleven figures of the summary together, and the data of each chart
// (target under 1 s each), each beside the same statements stepped on a
// raw SQLite handle.
#include "benchdata.h"
#include "benchreport.h"

#include "data/sqldb.h"
#include "domain/reports/activityfigures.h"

#include <QCoreApplication>
#include <QDate>

#include <sqlite3.h>

#include <vector>

namespace {

namespace ts = reportdata::trackstore;
namespace charts = reportdata::activitycharts;

constexpr int products = 100000;
constexpr int invoices = 300000;
constexpr int saleLines = 1000000;
constexpr int saleReturns = 10000;
constexpr int purchases = 20000;
constexpr int clients = 10000;
constexpr int suppliers = 500;
constexpr int vouchers = 40000;
constexpr int journalRows = 300000;
constexpr int expenses = 10000;

const reportdata::Period year{QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31")};

// The day of row i of n spread over 2022 to 2024.
QByteArray dayOf(qint64 i, qint64 n)
{
    return QDate(2022, 1, 1).addDays(int(i * 1096 / n)).toString(Qt::ISODate).toUtf8();
}

void fill(const QString& path)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    benchdata::exec(h, "BEGIN");
    benchdata::insertProducts(h, products, 0);
    benchdata::exec(h, "UPDATE products2 SET price_cost = product_price + 1 WHERE product_id % 11 = 0");

    sqlite3_stmt* fact = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO fact (fact_type, total, paye, rest, rimis, tax, state, amil_id, date, time) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '10:00:00')",
                       -1, &fact, nullptr);
    for (int i = 0; i < invoices; ++i) {
        const int type = 2 + i % 4;
        const double total = 20 + i % 200;
        const double rest = type == 4 ? total / 2 : 0;
        const QByteArray day = dayOf(i, invoices);
        sqlite3_bind_int(fact, 1, type);
        sqlite3_bind_double(fact, 2, total);
        sqlite3_bind_double(fact, 3, total - rest);
        sqlite3_bind_double(fact, 4, rest);
        sqlite3_bind_double(fact, 5, i % 10 == 0 ? 1.5 : 0);
        sqlite3_bind_double(fact, 6, i % 3 == 0 ? 2.0 : 0);
        sqlite3_bind_int(fact, 7, i % 50 == 0 ? 1 : (i % 70 == 0 ? 2 : 0));
        sqlite3_bind_int(fact, 8, i % clients + 1);
        sqlite3_bind_text(fact, 9, day.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(fact);
        sqlite3_reset(fact);
    }
    sqlite3_finalize(fact);

    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, "
                          "price_total, product_quantity, rimis) VALUES (0, ?, ?, 'p', ?, ?, ?, 0)",
                       -1, &line, nullptr);
    for (int i = 0; i < saleLines; ++i) {
        const double price = 10 + i % 90;
        const double quantity = 1 + i % 4;
        sqlite3_bind_int64(line, 1, qint64(i) * invoices / saleLines + 1);
        sqlite3_bind_int64(line, 2, qint64(i) * 7919 % products + 1);
        sqlite3_bind_double(line, 3, price);
        sqlite3_bind_double(line, 4, price * quantity);
        sqlite3_bind_double(line, 5, quantity);
        sqlite3_step(line);
        sqlite3_reset(line);
    }
    sqlite3_finalize(line);

    // Returns: every other one a basket of three lines.
    sqlite3_stmt* ret = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO freturn (f_id, fact_type, total, state, momid, date, time) "
                          "VALUES (?, 0, 30, 0, 0, ?, '11:00:00')",
                       -1, &ret, nullptr);
    sqlite3_stmt* back = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO retprod2 (fr_id, type, product_id, product_name, product_cost, cost_total, "
                          "product_quantity) VALUES (?, 0, ?, 'r', 12, 12, 1)",
                       -1, &back, nullptr);
    for (int i = 0; i < saleReturns; ++i) {
        const QByteArray day = dayOf(i, saleReturns);
        sqlite3_bind_int(ret, 1, i % 2 == 0 ? 0 : i * 30 + 1);
        sqlite3_bind_text(ret, 2, day.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(ret);
        sqlite3_reset(ret);
        const qint64 id = sqlite3_last_insert_rowid(h);
        for (int j = 0; i % 2 == 0 && j < 3; ++j) {
            sqlite3_bind_int64(back, 1, id);
            sqlite3_bind_int64(back, 2, qint64(i) * 104729 % products + 1 + j);
            sqlite3_step(back);
            sqlite3_reset(back);
        }
    }
    sqlite3_finalize(ret);
    sqlite3_finalize(back);

    sqlite3_stmt* buy = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO factb (fact_type, total, paye, rest, rimis, state, moard_id, date, time) "
                          "VALUES (?, 500, ?, ?, 0, ?, ?, ?, '09:00:00')",
                       -1, &buy, nullptr);
    for (int i = 0; i < purchases; ++i) {
        const int type = 2 + i % 4;
        const QByteArray day = dayOf(i, purchases);
        sqlite3_bind_int(buy, 1, type);
        sqlite3_bind_double(buy, 2, type == 4 ? 100 : 500);
        sqlite3_bind_double(buy, 3, type == 4 ? 400 : 0);
        sqlite3_bind_int(buy, 4, i % 40 == 0 ? 2 : 0);
        sqlite3_bind_int(buy, 5, i % suppliers + 1);
        sqlite3_bind_text(buy, 6, day.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(buy);
        sqlite3_reset(buy);
    }
    sqlite3_finalize(buy);
    benchdata::exec(h, "INSERT INTO fbreturn (f_id, fact_type, total, state, momid, date, time) "
                       "SELECT factb_id, 1, 50, 0, moard_id, date, time FROM factb WHERE factb_id % 10 = 0");

    for (const char* sql :
         {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
          "INSERT INTO amil (amil_name, rasif) SELECT 'client ' || i, (i % 7) * 10 - 30 FROM n",
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
          "INSERT INTO resc (resc_name, rasrec) SELECT 'supplier ' || i, (i % 5) * 10 - 20 FROM n",
          "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 29999) "
          "INSERT INTO sandam (sand_type, type_daf, mlgh, date, fid, byn, time, amil_id) "
          "SELECT 1 + i % 2, 1, 25, date('2022-01-01', '+' || (i * 1096 / 30000) || ' days'), "
          "CASE WHEN i % 5 = 0 THEN NULL ELSE i % 3 END, 'b', '10:00:00', i % 10000 + 1 FROM n",
          "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
          "INSERT INTO sandmo (sand_type, type_daf, mlgh, date, byn, fid, time, resc_num) "
          "SELECT 1 + i % 2, 1, 40, date('2022-01-01', '+' || (i * 1096 / 10000) || ' days'), 'b', "
          "CASE WHEN i % 4 = 0 THEN NULL ELSE 1 END, '10:00:00', i % 500 + 1 FROM n",
          "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299999) "
          "INSERT INTO editboxmoney (amount, date, time, couse, typename, tablee_id, type) "
          "SELECT 10 + i % 50, date('2022-01-01', '+' || (i * 1096 / 300000) || ' days'), '10:00:00', '', "
          "CASE i % 5 WHEN 0 THEN 'frombox' WHEN 1 THEN 'masrof' WHEN 2 THEN 'refact' ELSE 'fact' END, i, "
          "CASE i % 5 WHEN 1 THEN 2 WHEN 2 THEN 0 ELSE 1 + i % 2 END FROM n",
          "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
          "INSERT INTO Masrofat (foracc, byn, date, time, mas_type, amount) "
          "SELECT 'account ' || (i % 50), '', date('2022-01-01', '+' || (i * 1096 / 10000) || ' days'), "
          "'10:00:00', 1, 5 + i % 300 FROM n",
          "INSERT OR REPLACE INTO money (total_id, total) VALUES (1, 12345.5)"})
        benchdata::exec(h, sql);
    benchdata::exec(h, "COMMIT");
    sqlite3_close_v2(h);
}

QString dataFile()
{
    static const QString path = benchdata::shopFile(&fill);
    return path;
}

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
    "ON s.fact_id = f.fact_id JOIN products2 p ON p.product_id = s.product_id WHERE f.state <> 2 AND f.date "
    "BETWEEN ?1 AND ?2) - (SELECT TOTAL((l.product_cost - p.price_cost) * l.product_quantity) FROM freturn r "
    "JOIN retprod2 l ON l.fr_id = r.fr_id JOIN products2 p ON p.product_id = l.product_id WHERE r.state = 0 AND "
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
            if (sqlite3_bind_parameter_count(st) > 0) {
                sqlite3_bind_text(st, 1, "2024-01-01", -1, SQLITE_STATIC);
                sqlite3_bind_text(st, 2, "2024-12-31", -1, SQLITE_STATIC);
            }
            statements.push_back(st);
        }
    }
    ~RawStatements()
    {
        for (sqlite3_stmt* st : statements)
            sqlite3_finalize(st);
    }
    qint64 run()
    {
        qint64 bytes = 0;
        for (sqlite3_stmt* st : statements)
            bytes += benchdata::drain(st);
        return bytes;
    }
};

template <typename Fn>
void timeOurs(benchmark::State& state, Fn&& fn)
{
    SqlDb& db = ours();
    for (auto _ : state) {
        if (!fn(db)) {
            state.SkipWithError("a figure failed");
            break;
        }
    }
}

void summary_ours(benchmark::State& state)
{
    timeOurs(state, [](SqlDb& db) {
        return ts::returnmosht(db, year).ok() && ts::totalrasmord(db).ok() && ts::rett(db, year).ok()
               && ts::totalpayamil(db, year).ok() && ts::allmoney(db).ok() && ts::totalrasamil(db).ok()
               && ts::moneydays(db, year).ok() && ts::bey(db, year).ok() && ts::faida(db, year).ok()
               && reportdata::expensesTotal(db, year).ok() && ts::mchtrayat(db, year).ok()
               && ts::totalpaymoard(db, year).ok();
    });
}
BENCHMARK(summary_ours)->Name("summary/ours")->Unit(benchmark::kMillisecond)->Iterations(5);

void summary_raw(benchmark::State& state)
{
    std::vector<QByteArray> sql;
    for (const char* s : summarySql)
        sql.emplace_back(s);
    RawStatements raw(sql);
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.run());
}
BENCHMARK(summary_raw)->Name("summary/raw")->Unit(benchmark::kMillisecond)->Iterations(5);

void columns_ours(benchmark::State& state)
{
    timeOurs(state, [](SqlDb& db) {
        return charts::moneydays(db, year).ok() && charts::bey(db, year).ok() && charts::faida(db, year).ok()
               && charts::saffaida(db, year).ok();
    });
}
BENCHMARK(columns_ours)->Name("columns/ours")->Unit(benchmark::kMillisecond)->Iterations(5);

void columns_raw(benchmark::State& state)
{
    RawStatements raw({summarySql[11], "SELECT TOTAL(total) FROM fact WHERE state = 0 AND date BETWEEN ?1 AND ?2",
                       "SELECT TOTAL(paye) FROM factb WHERE state = 0 AND date BETWEEN ?1 AND ?2", summarySql[5]});
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.run());
}
BENCHMARK(columns_raw)->Name("columns/raw")->Unit(benchmark::kMillisecond)->Iterations(5);

void bestSelling_ours(benchmark::State& state)
{
    timeOurs(state, [](SqlDb& db) { return charts::bestSelling(db, year).ok(); });
}
BENCHMARK(bestSelling_ours)->Name("bestSelling/ours")->Unit(benchmark::kMillisecond)->Iterations(5);

void bestSelling_raw(benchmark::State& state)
{
    RawStatements raw({QByteArray("SELECT g.n, COALESCE(p.product_name || COALESCE(p.price_unit, ''), g.line_name, "
                                  "'') FROM (")
                       + productsOfLiveSales
                       + ") g LEFT JOIN products2 p ON p.product_id = g.id ORDER BY g.n DESC, g.first DESC LIMIT 5"});
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.run());
}
BENCHMARK(bestSelling_raw)->Name("bestSelling/raw")->Unit(benchmark::kMillisecond)->Iterations(5);

void paymentKinds_ours(benchmark::State& state)
{
    timeOurs(state, [](SqlDb& db) { return charts::paymentKinds(db, year).ok(); });
}
BENCHMARK(paymentKinds_ours)->Name("paymentKinds/ours")->Unit(benchmark::kMillisecond)->Iterations(5);

void paymentKinds_raw(benchmark::State& state)
{
    RawStatements raw({"SELECT COUNT(*), TOTAL(fact_type = 5), TOTAL(fact_type = 4), TOTAL(fact_type = 3), "
                       "TOTAL(fact_type = 2) FROM fact WHERE state = 0 AND date BETWEEN ?1 AND ?2"});
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.run());
}
BENCHMARK(paymentKinds_raw)->Name("paymentKinds/raw")->Unit(benchmark::kMillisecond)->Iterations(5);

void mostProfitable_ours(benchmark::State& state)
{
    timeOurs(state, [](SqlDb& db) { return charts::mostProfitable(db, year).ok(); });
}
BENCHMARK(mostProfitable_ours)->Name("mostProfitable/ours")->Unit(benchmark::kMillisecond)->Iterations(5);

void mostProfitable_raw(benchmark::State& state)
{
    RawStatements raw({QByteArray("SELECT p.product_name, p.product_price - p.price_cost AS margin FROM (")
                       + productsOfLiveSales
                       + ") g JOIN products2 p ON p.product_id = g.id WHERE p.product_price - p.price_cost > 0 "
                         "ORDER BY margin DESC, g.first DESC LIMIT 5"});
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.run());
}
BENCHMARK(mostProfitable_raw)->Name("mostProfitable/raw")->Unit(benchmark::kMillisecond)->Iterations(5);

void expenses_ours(benchmark::State& state)
{
    timeOurs(state, [](SqlDb& db) { return charts::expensesByAccount(db, year).ok(); });
}
BENCHMARK(expenses_ours)->Name("expensesByAccount/ours")->Unit(benchmark::kMillisecond)->Iterations(5);

void expenses_raw(benchmark::State& state)
{
    RawStatements raw({"SELECT foracc, TOTAL(amount) FROM Masrofat WHERE date BETWEEN ?1 AND ?2 GROUP BY foracc "
                       "ORDER BY MIN(mas_id)"});
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.run());
}
BENCHMARK(expenses_raw)->Name("expensesByAccount/raw")->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runWithRatios(argc, argv);
}
