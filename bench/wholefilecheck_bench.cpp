// What the check of every page costs the others: a sale posted from a
// second connection (another workstation) while the daily check runs on
// the same file, against the same sale with no check running; and the
// closing copy with its full check, against SQLite's backup alone, on the
// shop of one year and of five (reportvolume::Span). After the run each
// pair prints its ratio, "ours" over "raw" (at most 1.15 for a sale during
// the check; "longest_ms" is the longest single sale's wait).
#include "benchreport.h"
#include "reportvolume.h"

#include "data/snapshot.h"
#include "data/wholefilecheck.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <atomic>
#include <thread>

#include <sqlite3.h>

namespace {

QString fileOf(int years)
{
    return years == 1 ? reportvolume::oneYearFile() : reportvolume::fiveYearsFile();
}

// Another workstation's connection and its sale: an invoice and the cash
// box's total, in one unit of work that waits for the file as the program
// does.
struct Workstation {
    sqlite3* h = nullptr;
    explicit Workstation(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(h, 20000);
        benchdata::exec(h, "PRAGMA synchronous = EXTRA");
    }
    ~Workstation() { sqlite3_close_v2(h); }

    void sale()
    {
        benchdata::exec(h, "BEGIN IMMEDIATE");
        benchdata::exec(h, "INSERT INTO fact (fact_type, total, paye, rest, state, amil_id, date, time) "
                           "VALUES (1, 25, 25, 0, 0, 0, '2025-01-01', '10:00:00')");
        benchdata::exec(h, "UPDATE money SET total = total + 25 WHERE total_id = 1");
        benchdata::exec(h, "COMMIT");
    }
};

// Sales one after the other, each timed on its own; with `checking` the
// daily check runs on a thread of its own the whole time, started again as
// often as it ends.
void sales(benchmark::State& state, int years, bool checking)
{
    const QString path = benchdata::freshCopy(fileOf(years));
    SqlDb::closeAll();
    Workstation other(path);
    std::atomic<bool> stop{false};
    std::atomic<int> checks{0};
    std::thread checker;
    if (checking) {
        checker = std::thread([&] {
            while (!stop) {
                (void)wholefilecheck::run(path);
                ++checks;
            }
        });
    }
    double longest = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        other.sale();
        longest = std::max(longest, t.nsecsElapsed() / 1e6);
    }
    stop = true;
    if (checker.joinable())
        checker.join();
    state.counters["longest_ms"] = longest;
    state.counters["checks"] = double(checks.load());
}

// The closing copy, its full check included.
void closingCopy(benchmark::State& state, int years)
{
    const QString path = benchdata::freshCopy(fileOf(years));
    SqlDb::closeAll();
    const QString copy = path + QStringLiteral(".copy");
    for (auto _ : state) {
        if (!snapshot::copyDataFile(path, copy)) {
            state.SkipWithError("the copy failed");
            return;
        }
        state.PauseTiming();
        QFile::remove(copy);
        state.ResumeTiming();
    }
}

// SQLite's backup alone, in one step.
void backupAlone(benchmark::State& state, int years)
{
    const QString path = benchdata::freshCopy(fileOf(years));
    SqlDb::closeAll();
    const QString copy = path + QStringLiteral(".copy");
    for (auto _ : state) {
        sqlite3* from = nullptr;
        sqlite3* to = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &from, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_open_v2(copy.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
        const int rc = sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        sqlite3_close_v2(to);
        sqlite3_close_v2(from);
        if (rc != SQLITE_DONE) {
            state.SkipWithError("the backup failed");
            return;
        }
        state.PauseTiming();
        QFile::remove(copy);
        state.ResumeTiming();
    }
}

void saleAlone_5(benchmark::State& state) { sales(state, 5, false); }
void saleDuringCheck_5(benchmark::State& state) { sales(state, 5, true); }
BENCHMARK(saleAlone_5)->Name("saleDuringCheck/raw_noCheck/5years")->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(saleDuringCheck_5)->Name("saleDuringCheck/ours/5years")->Unit(benchmark::kMillisecond)->Iterations(200);

void backupAlone_1(benchmark::State& state) { backupAlone(state, 1); }
void closingCopy_1(benchmark::State& state) { closingCopy(state, 1); }
void backupAlone_5(benchmark::State& state) { backupAlone(state, 5); }
void closingCopy_5(benchmark::State& state) { closingCopy(state, 5); }
BENCHMARK(backupAlone_1)->Name("closingCopy/raw_backupAlone/1year")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(closingCopy_1)->Name("closingCopy/ours/1year")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(backupAlone_5)->Name("closingCopy/raw_backupAlone/5years")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(closingCopy_5)->Name("closingCopy/ours/5years")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runWithRatios(argc, argv);
}
