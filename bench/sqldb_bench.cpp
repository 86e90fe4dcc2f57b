// The data layer against raw SQLite prepared statements on the same file:
// single-row reads (ours includes the connection probe) and a batch of
// inserts in one transaction.
#include "benchdata.h"
#include "benchreport.h"

#include "data/sqldb.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// Serves both as the number of clients inserted and as the point where the read loops wrap their
// id. Changing it without the Iterations(10000) of the readers would make them cover part of the
// ids, or some ids more often.
constexpr int rowsInTable = 10000;

// The directory is created on first use and removed with its contents when the static object is
// destroyed at exit.
QTemporaryDir& dir()
{
    static QTemporaryDir d;
    return d;
}

QString dataFile()
{
    // The initialiser runs once, so the benchmarks share one filled file and later calls only
    // return its path.
    static QString path = [] {
        const QString p = dir().filePath(QStringLiteral("bench.BELVOQ"));
        SqlDb::createDataFile(p).value();
        SqlDb db;
        db.execute(QStringLiteral("INSERT INTO money (total) VALUES (0)")).value();
        // One transaction around all the inserts means one commit instead of 10,000. Client i gets
        // rasif i * 0.5, so client 3 holds 1.5.
        db.transaction([&](Tx& tx) {
              for (int i = 1; i <= rowsInTable; ++i)
                  tx.db()
                      .insertData(QStringLiteral("INSERT INTO amil (amil_name, rasif) VALUES (?, ?)"),
                                  {QStringLiteral("client %1").arg(i), i * 0.5})
                      .value();
          })
            .value();
        return p;
    }();
    return path;
}

void readRow_ours(benchmark::State& state)
{
    // The path is bound anew here because insertBatch_ours points the data layer at a copy; the
    // order in which benchmarks run then doesn't matter.
    SqlDb::bindPath(dataFile());
    SqlDb db;
    qint64 id = 1;
    for (auto _ : state) {
        auto rows = db.readData(QStringLiteral("SELECT * FROM amil WHERE amil_num = ?"), {id});
        benchmark::DoNotOptimize(rows.value().first().real(QStringLiteral("rasif")));
        // Steps through 1 to 10,000 and starts over: 9999 becomes 10000, and 10000 % 10000 + 1
        // gives 1. The id never reaches 0.
        id = id % rowsInTable + 1;
    }
}

void readRow_raw(benchmark::State& state)
{
    benchdata::RawHandle raw(dataFile());
    sqlite3* db = raw.h;
    sqlite3_stmt* st = nullptr;
    // Prepared once outside the loop, so the raw figure covers binding, stepping, building the
    // values and resetting, but no parsing of the SQL.
    sqlite3_prepare_v2(db, "SELECT * FROM amil WHERE amil_num = ?", -1, &st, nullptr);
    qint64 id = 1;
    for (auto _ : state) {
        sqlite3_bind_int64(st, 1, id);
        // Build the same kind of result the data layer hands out.
        QVariantList values;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int n = sqlite3_column_count(st);
            for (int i = 0; i < n; ++i) {
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER: values << qint64(sqlite3_column_int64(st, i)); break;
                case SQLITE_FLOAT: values << sqlite3_column_double(st, i); break;
                case SQLITE_TEXT:
                    values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
                    break;
                // NULL and blob columns both end here as an empty QVariant, which keeps one entry
                // per column.
                default: values << QVariant(); break;
                }
            }
        }
        benchmark::DoNotOptimize(values);
        // A statement that has been stepped refuses new bindings until it is reset; without this
        // the next id would not be bound.
        sqlite3_reset(st);
        id = id % rowsInTable + 1;
    }
    sqlite3_finalize(st);
}

// Each batch of inserts runs on its own copy of the file, so that every
// repetition, ours or raw, starts from the same table whatever ran before.
void insertBatch_ours(benchmark::State& state)
{
    SqlDb::bindPath(benchdata::freshCopy(dataFile()));
    SqlDb db;
    const int n = int(state.range(0));
    for (auto _ : state) {
        // Every iteration commits its own batch into the same copy, so the table grows from one to
        // the next: after five iterations of 10,000 it has gained 50,000 rows.
        db.transaction([&](Tx& tx) {
              for (int i = 0; i < n; ++i)
                  tx.db()
                      .insertData(QStringLiteral("INSERT INTO editboxmoney (amount, date, time, couse, typename, "
                                                 "tablee_id, type) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                  {i * 1.25, QStringLiteral("2026-12-15"), QStringLiteral("10:00:00"),
                                   QStringLiteral("بيع"), QStringLiteral("fact"), i, 1})
                      .value();
          })
            .value();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void insertBatch_raw(benchmark::State& state)
{
    benchdata::RawHandle raw(benchdata::freshCopy(dataFile()));
    sqlite3* db = raw.h;
    const int n = int(state.range(0));
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO editboxmoney (amount, date, time, couse, typename, tablee_id, type) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)",
                       -1, &st, nullptr);
    // The texts are converted to UTF-8 before timing starts. The arrays end in a zero byte, which
    // the length of -1 in the binds relies on.
    const QByteArray date("2026-12-15"), time("10:00:00"), cause = QStringLiteral("بيع").toUtf8(),
        type("fact");
    for (auto _ : state) {
        // IMMEDIATE takes the write lock at the start of the batch rather than at its first
        // insert.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < n; ++i) {
            sqlite3_bind_double(st, 1, i * 1.25);
            sqlite3_bind_text(st, 2, date.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, time.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 4, cause.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 5, type.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 6, i);
            sqlite3_bind_int64(st, 7, 1);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // The statement is finalized while raw, which holds its connection, is still in scope.
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(readRow_ours)->Name("readData_single_row/ours")->Iterations(10000);
BENCHMARK(readRow_raw)->Name("readData_single_row/raw")->Iterations(10000);
BENCHMARK(insertBatch_ours)->Name("insert_10000_in_one_transaction/ours")->Arg(10000)->Iterations(5);
BENCHMARK(insertBatch_raw)->Name("insert_10000_in_one_transaction/raw")->Arg(10000)->Iterations(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runWithRatios(argc, argv);
}
