// What years of history cost a year's report and the start: the same shop
// kept for one year and for five (reportvolume::Span: a hundred thousand
// sales invoices a year, the same catalogue), each report of the year 2024
// and the start run on a fresh copy of either file. After the run each
// pair prints its growth, five years over one (at most 1.15 for a year's
// report and for the start).
#include "benchreport.h"
#include "reportvolume.h"

#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/alerts/startalerts.h"
#include "domain/reports/cashmovement.h"
#include "domain/reports/costofgoods.h"
#include "domain/reports/profit.h"
#include "domain/reports/statements.h"

#include <QCoreApplication>
#include <QDate>

namespace {

const reportdata::Period year{reportvolume::yearFrom, reportvolume::yearTo};

QString fileOf(int years)
{
    return years == 1 ? reportvolume::oneYearFile() : reportvolume::fiveYearsFile();
}

// A fresh copy of the file of `years`, bound for the program's connections.
QString copyOf(int years)
{
    const QString copy = benchdata::freshCopy(fileOf(years));
    SqlDb::bindPath(copy);
    return copy;
}

// Each report as every run after the first of its year finds the file:
// the first keeps what the later ones read (the purchase lines up to the
// end of the year before), and is run here before the timing.
template <typename Fetch>
void runOn(benchmark::State& state, int years, Fetch fetch)
{
    copyOf(years);
    SqlDb db;
    if (!db.intialDb() || !fetch(db)) {
        state.SkipWithError("the fetch failed");
        return;
    }
    reportvolume::runFetch(state, db, fetch);
}

#define YEARS_PAIR(name, fetch)                                                                                        \
    void name##_1(benchmark::State& state) { runOn(state, 1, fetch); }                                                \
    BENCHMARK(name##_1)->Name(#name "/1year")->Unit(benchmark::kMillisecond)->Iterations(3);                           \
    void name##_5(benchmark::State& state) { runOn(state, 5, fetch); }                                                \
    BENCHMARK(name##_5)->Name(#name "/5years")->Unit(benchmark::kMillisecond)->Iterations(3);

YEARS_PAIR(profitByProduct, [](SqlDb& db) { return reportdata::profitByProduct(db, year).ok(); })
YEARS_PAIR(profitByCategory, [](SqlDb& db) { return reportdata::profitByCategory(db, year).ok(); })
YEARS_PAIR(salesAndProfit, [](SqlDb& db) { return reportdata::salesAndProfit(db, year).ok(); })
// The costing's own read, the purchase lines a year's profit report costs on.
YEARS_PAIR(purchaseCosts, [](SqlDb& db) { return reportdata::PurchaseCosts::load(db, year.to).ok(); })
// The first run of a year on an open file that keeps nothing of that
// year yet: `forget` empties what the report keeps before each run, and
// the run keeps it again (a write of the file).
template <typename Fetch>
void firstRuns(benchmark::State& state, SqlDb& db, const char* forget, Fetch fetch)
{
    if (!db.intialDb()) {
        state.SkipWithError("the file did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        (void)db.execute(QString::fromLatin1(forget));
        state.ResumeTiming();
        if (!fetch(db)) {
            state.SkipWithError("the fetch failed");
            break;
        }
    }
}

// The first costing of the year: it reads every purchase line and keeps
// those of the earlier years.
void firstPurchaseCosts(benchmark::State& state, int years)
{
    copyOf(years);
    SqlDb db;
    firstRuns(state, db, "DELETE FROM purchase_lines_kept",
              [](SqlDb& d) { return reportdata::PurchaseCosts::load(d, year.to).ok(); });
}
void firstPurchaseCosts_5(benchmark::State& state) { firstPurchaseCosts(state, 5); }
BENCHMARK(firstPurchaseCosts_5)->Name("firstPurchaseCosts/5years")->Unit(benchmark::kMillisecond)->Iterations(3);
YEARS_PAIR(cashMovement, [](SqlDb& db) { return reportdata::boxrapp(db, year).ok(); })

// The busiest client: 1,000 credit invoices a year of one line each, with
// a voucher for every tenth, over every year of the file.
constexpr qint64 busyClient = 900001;

void addBusyClient(const QString& path, int years)
{
    benchdata::RawHandle raw{path};
    raw.exec("BEGIN");
    raw.exec("INSERT INTO amil (amil_num, amil_name, rasif, dmm) VALUES (900001, 'عميل كثير الفواتير', 0, 0)");
    sqlite3_stmt* invoice = raw.prepare("INSERT INTO fact (fact_type, total, paye, rest, rimis, state, tax, amil_id, "
                                        "date, time) VALUES (4, 50, 20, 30, 0, 0, 0, 900001, ?, ?)");
    sqlite3_stmt* line = raw.prepare("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, "
                                     "price_total, product_quantity, rimis) VALUES (0, ?, 7, 'p', 10, 50, 5, 0)");
    sqlite3_stmt* voucher = raw.prepare("INSERT INTO sandam (sand_type, type_daf, mlgh, date, fid, byn, time, amil_id) "
                                        "VALUES (1, 1, 30, ?, 0, 'سند', ?, 900001)");
    const reportvolume::Span span{years};
    const int count = 1000 * years;
    for (int i = 0; i < count; ++i) {
        const QByteArray day = span.dayOf(i, count);
        const QByteArray time = reportvolume::timeOf(i);
        reportvolume::text(invoice, 1, day);
        reportvolume::text(invoice, 2, time);
        reportvolume::step(invoice);
        sqlite3_bind_int64(line, 1, sqlite3_last_insert_rowid(raw.h));
        reportvolume::step(line);
        if (i % 10 == 0) {
            reportvolume::text(voucher, 1, day);
            reportvolume::text(voucher, 2, time);
            reportvolume::step(voucher);
        }
    }
    sqlite3_finalize(invoice);
    sqlite3_finalize(line);
    sqlite3_finalize(voucher);
    raw.exec("COMMIT");
}

// The statement of the year as every statement after the first finds the
// file: the first keeps the opening it summed from the earlier years (run
// here before the timing), the others read it.
void clientStatement(benchmark::State& state, int years)
{
    const QString copy = benchdata::freshCopy(fileOf(years));
    addBusyClient(copy, years);
    SqlDb::bindPath(copy);
    SqlDb db;
    const auto fetch = [](SqlDb& d) { return reportdata::clientStatement(d, busyClient, year, 2).ok(); };
    if (!fetch(db)) {
        state.SkipWithError("the fetch failed");
        return;
    }
    reportvolume::runFetch(state, db, fetch);
}
void clientStatement_1(benchmark::State& state) { clientStatement(state, 1); }
BENCHMARK(clientStatement_1)->Name("clientStatement/1year")->Unit(benchmark::kMillisecond)->Iterations(20);
void clientStatement_5(benchmark::State& state) { clientStatement(state, 5); }
BENCHMARK(clientStatement_5)->Name("clientStatement/5years")->Unit(benchmark::kMillisecond)->Iterations(20);

// The first statement of the year: it sums every earlier movement and
// keeps the sum.
void firstClientStatement(benchmark::State& state, int years)
{
    const QString copy = benchdata::freshCopy(fileOf(years));
    addBusyClient(copy, years);
    SqlDb::bindPath(copy);
    SqlDb db;
    firstRuns(state, db, "DELETE FROM client_openings",
              [](SqlDb& d) { return reportdata::clientStatement(d, busyClient, year, 2).ok(); });
}
void firstClientStatement_1(benchmark::State& state) { firstClientStatement(state, 1); }
BENCHMARK(firstClientStatement_1)->Name("firstClientStatement/1year")->Unit(benchmark::kMillisecond)->Iterations(10);
void firstClientStatement_5(benchmark::State& state) { firstClientStatement(state, 5); }
BENCHMARK(firstClientStatement_5)->Name("firstClientStatement/5years")->Unit(benchmark::kMillisecond)->Iterations(10);

// A start after the first, from the opening of the file: the connection
// and its checks of the file, the seeds, repairs and indexes with nothing
// left to mend, then the three start-time checks.
void start(benchmark::State& state, int years)
{
    const QString copy = copyOf(years);
    {
        SqlDb db;
        (void)startup::runAll(db, QString());
    }
    const QDate today(2025, 1, 1);
    benchdata::timeStartWithOpening(state, copy, [&](SqlDb& db) {
        if (!startup::runAll(db, QString()).isEmpty())
            return false;
        for (const auto& check : {alerts::lowStock(db), alerts::expired(db, today), alerts::lateClients(db, today)})
            benchmark::DoNotOptimize(alerts::notice(check.value()));
        return true;
    });
}
void start_1(benchmark::State& state) { start(state, 1); }
BENCHMARK(start_1)->Name("start/1year")->Unit(benchmark::kMillisecond)->Iterations(5);
void start_5(benchmark::State& state) { start(state, 5); }
BENCHMARK(start_5)->Name("start/5years")->Unit(benchmark::kMillisecond)->Iterations(5);

// The opening of the file alone (the connection and its checks of the
// file), and the three start-time checks alone on an open connection: the
// parts of the start beside startSteps.
void opening(benchmark::State& state, int years)
{
    const QString copy = copyOf(years);
    {
        SqlDb db;
        (void)startup::runAll(db, QString());
    }
    benchdata::timeStartWithOpening(state, copy, [](SqlDb&) { return true; });
}
void opening_1(benchmark::State& state) { opening(state, 1); }
BENCHMARK(opening_1)->Name("opening/1year")->Unit(benchmark::kMillisecond)->Iterations(5);
void opening_5(benchmark::State& state) { opening(state, 5); }
BENCHMARK(opening_5)->Name("opening/5years")->Unit(benchmark::kMillisecond)->Iterations(5);

void startChecks(benchmark::State& state, int years)
{
    copyOf(years);
    SqlDb db;
    (void)startup::runAll(db, QString());
    const QDate today(2025, 1, 1);
    for (auto _ : state) {
        for (const auto& check : {alerts::lowStock(db), alerts::expired(db, today), alerts::lateClients(db, today)})
            benchmark::DoNotOptimize(alerts::notice(check.value()));
    }
}
void startChecks_1(benchmark::State& state) { startChecks(state, 1); }
BENCHMARK(startChecks_1)->Name("startChecks/1year")->Unit(benchmark::kMillisecond)->Iterations(5);
void startChecks_5(benchmark::State& state) { startChecks(state, 5); }
BENCHMARK(startChecks_5)->Name("startChecks/5years")->Unit(benchmark::kMillisecond)->Iterations(5);

// The start's seeds and repairs alone, without the checks.
void startSteps(benchmark::State& state, int years)
{
    copyOf(years);
    SqlDb db;
    (void)startup::runAll(db, QString());
    for (auto _ : state)
        benchmark::DoNotOptimize(startup::runAll(db, QString()).size());
}
void startSteps_1(benchmark::State& state) { startSteps(state, 1); }
BENCHMARK(startSteps_1)->Name("startSteps/1year")->Unit(benchmark::kMillisecond)->Iterations(5);
void startSteps_5(benchmark::State& state) { startSteps(state, 5); }
BENCHMARK(startSteps_5)->Name("startSteps/5years")->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runWithRatios(argc, argv);
}
