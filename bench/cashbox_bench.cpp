// The cash box on a shop-sized file: a journal of 1,000,000 rows, 5,000 of
// them deposits and withdrawals, and 20,000 expenses. Every keystroke in the
// movement list's search reads the first page of the list shown into the
// list's model (the target is under 20 ms), as does every keystroke in the
// account field of the expense screen for its suggestions; a deposit writes
// its movement, its journal row and the balance (the target is under 5 ms).
// The twins run the same statements through the SQLite C API.
#include "benchdata.h"
#include "benchreport.h"

#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/cashbox/boxoperation.h"
#include "domain/cashbox/expense.h"
#include "ui/cashbox/cashlistmodel.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int journalRows = 1000000;
// Must divide journalRows into the 5000 rows that fill() writes to fromboxmoney: 1,000,000 / 200 =
// 5,000. That number is a literal in the statement there, so changing either constant means
// changing it too, or journal rows would point at movements that do not exist.
constexpr int manualEvery = 200; // 5,000 deposits and withdrawals
constexpr int expenses = 20000;

// Made on first use and kept until the process ends, when QTemporaryDir deletes the directory with
// the data file in it.
QTemporaryDir& dir()
{
    static QTemporaryDir d;
    return d;
}

// Aborts the whole process on an SQL error, so no figures come from a half-filled file. It also
// serves deposit_raw's timed loop, for BEGIN IMMEDIATE and COMMIT.
void exec(sqlite3* h, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::abort();
    }
}

// Fills the file in a few statements: a setup, not what is measured.
void fill(const QString& path)
{
    // Opened without SQLITE_OPEN_CREATE: the file and its tables must exist already, which is why
    // dataFile() calls createDataFile() first. The four inserts below share one transaction and so
    // one commit.
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    exec(h, "BEGIN");
    // The balance row that a deposit adds to. Without it the twin's UPDATE ... WHERE total_id = 1
    // would match no row and cost less than a real deposit.
    exec(h, "INSERT INTO money (total_id, total) VALUES (1, 0)");
    exec(h, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
            "INSERT INTO fromboxmoney (id, amount, date, time, byn, type) "
            "SELECT i, 10 + i % 90, '2024-05-01', '10:00:00', 'deposit ' || i, 1 + i % 2 FROM n");
    // Every 200th row mirrors a movement: i = 400 gives typename 'frombox', tablee_id 2, text
    // 'deposit 2' and type 1 + 2 % 2 = 1, the same id, text and type as row 2 of fromboxmoney. The
    // other rows are sales that the movement list has to filter out. In the modulo expressions the
    // space after the percent sign matters: written as %300, it would be taken by arg() for a
    // place marker.
    const QByteArray journal = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO editboxmoney (amount, date, time, type, couse, typename, tablee_id) "
        "SELECT 5 + i % 300, '2024-05-01', '10:00:00', CASE WHEN i % %2 = 0 THEN 1 + (i / %2) % 2 ELSE 1 END, "
        "CASE WHEN i % %2 = 0 THEN 'deposit ' || (i / %2) ELSE 'sale ' || i END, "
        "CASE WHEN i % %2 = 0 THEN 'frombox' WHEN i % 7 = 0 THEN 'factb' ELSE 'fact' END, "
        "CASE WHEN i % %2 = 0 THEN i / %2 ELSE i END FROM n")
                                   .arg(journalRows)
                                   .arg(manualEvery)
                                   .toUtf8();
    exec(h, journal.constData());
    // The 20,000 expenses share 60 account names, 'account 0' to 'account 59', so the suggestions
    // have many duplicates to group.
    const QByteArray spent = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO Masrofat (foracc, byn, date, time, mas_type, amount) "
        "SELECT 'account ' || (i % 60), 'expense of the month ' || i, '2024-05-01', '10:00:00', 1 + i % 3, i % 500 "
        "FROM n")
                                 .arg(expenses)
                                 .toUtf8();
    exec(h, spent.constData());
    exec(h, "COMMIT");
    sqlite3_close(h);
}

// Builds the file once, on the first call, and returns the same path afterwards. Callers ask for
// it before their timed loop, so the build is in no measurement. Later calls bind nothing, so a
// benchmark that uses SqlDb has to bind its path itself, whatever ran before it.
QString dataFile()
{
    static const QString path = [] {
        const QString p = dir().filePath(QStringLiteral("shop.BELVOQ"));
        // The order counts: the tables are made first, then the program's connections are closed
        // before fill() writes through a handle of its own, and only then is the path bound for
        // the start sequence.
        SqlDb::createDataFile(p).value();
        SqlDb::closeAll();
        fill(p);
        SqlDb::bindPath(p);
        SqlDb db;
        // The start of the program makes its indexes, as every start does.
        (void)startup::runAll(db, QString());
        return p;
    }();
    return path;
}

// The texts typed in the movement list's search, one keystroke after the
// other: the whole list, then a text many rows hold, then a number.
const QStringList& typed(int kind)
{
    // The empty first text asks for the unfiltered list. The others are found in every movement
    // ('deposit 1' and so on), so a page of 100 fills early, but in no expense, where the search
    // must go through all the rows.
    static const QStringList words{QString(), QStringLiteral("d"), QStringLiteral("de"), QStringLiteral("dep"),
                                   QStringLiteral("depo")};
    // Each digit narrows the result: '4217' is in the text of one movement, 'deposit 4217', and of
    // two expenses, those ending in 4217 and 14217.
    static const QStringList number{QStringLiteral("4"), QStringLiteral("42"), QStringLiteral("421"),
                                    QStringLiteral("4217")};
    // No movement holds any of these, so LIMIT never ends the search early. Among the expenses 'x'
    // still matches the word 'expense' in each row; from 'xy' on nothing does.
    static const QStringList none{QStringLiteral("x"), QStringLiteral("xy"), QStringLiteral("xyz"),
                                  QStringLiteral("xyzw")};
    return kind == 0 ? words : kind == 1 ? number : none;
}

// Turns the time of an iteration, which types a whole series of keys, into milliseconds per key.
// The library multiplies the value by the iterations, divides by the seconds measured and then
// inverts: 5 keys in 20 ms give 0.005 / 0.020 = 0.25, inverted 4 ms. The seconds are CPU time, as
// no benchmark here asks for real time.
void perKeystroke(benchmark::State& state, int keys)
{
    state.counters["ms_per_keystroke"] =
        benchmark::Counter(double(keys) * 1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void listKeystroke_ours(benchmark::State& state)
{
    SqlDb::bindPath(dataFile());
    SqlDb db;
    // One model serves all the keystrokes, as on an open screen, so its construction is not timed;
    // each load() replaces the list and text it shows.
    CashListModel model(db);
    const auto list = state.range(0) == 0 ? CashListModel::List::Movements : CashListModel::List::Expenses;
    for (auto _ : state) {
        for (const QString& text : typed(int(state.range(1)))) {
            if (!model.load(list, text)) {
                state.SkipWithError("the list could not be read");
                return;
            }
            benchmark::DoNotOptimize(model.rowCount());
        }
    }
    perKeystroke(state, int(typed(int(state.range(1))).size()));
}
// Six runs: each of the two lists with each of the three series of typed(). The twin is registered
// with the same arguments, so every run has its counterpart.
BENCHMARK(listKeystroke_ours)
    ->Name("list_keystroke/ours")
    ->ArgNames({"expenses", "text"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// The same statements, stepped into the same kind of values.
void listKeystroke_raw(benchmark::State& state)
{
    const QString path = dataFile();
    // Comes after dataFile(), whose first call opens a connection of the program; the twin then
    // reads through its own handle alone.
    SqlDb::closeAll();
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    const bool movements = state.range(0) == 0;
    sqlite3_stmt* all = nullptr;
    sqlite3_stmt* search = nullptr;
    if (movements) {
        sqlite3_prepare_v2(h, "SELECT * FROM editboxmoney WHERE typename = 'frombox' AND rapp_id > 0 "
                              "ORDER BY rapp_id LIMIT 100", -1, &all, nullptr);
        // The typed text is bound twice: as a LIKE pattern in ?1 and as it stands in ?2 for the
        // id. Against an integer column SQLite converts a numeric text, so '42' meets id 42, while
        // 'dep' equals no id.
        sqlite3_prepare_v2(h, "SELECT * FROM editboxmoney WHERE typename = 'frombox' AND rapp_id > 0 "
                              "AND (couse LIKE ?1 OR rapp_id = ?2) ORDER BY rapp_id LIMIT 100", -1, &search, nullptr);
    } else {
        sqlite3_prepare_v2(h, "SELECT * FROM Masrofat WHERE mas_id > 0 ORDER BY mas_id LIMIT 100", -1, &all, nullptr);
        sqlite3_prepare_v2(h, "SELECT * FROM Masrofat WHERE mas_id > 0 AND (mas_id = ?2 OR foracc LIKE ?1 "
                              "OR byn LIKE ?1) ORDER BY mas_id LIMIT 100", -1, &search, nullptr);
    }
    for (auto _ : state) {
        for (const QString& text : typed(int(state.range(1)))) {
            sqlite3_stmt* st = all;
            if (!text.isEmpty()) {
                st = search;
                const QByteArray pattern = (QStringLiteral("%") + text + QStringLiteral("%")).toUtf8();
                const QByteArray exact = text.toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the text. Both byte arrays end with this
                // block, before the statement is stepped, so SQLITE_STATIC would leave it reading
                // freed memory.
                sqlite3_bind_text(st, 1, pattern.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 2, exact.constData(), -1, SQLITE_TRANSIENT);
            }
            // The rows are built as Qt values rather than just stepped over, so that the twin also
            // pays for conversion and allocation. NULLs and blobs become an empty QVariant.
            QList<QVariantList> rows;
            while (sqlite3_step(st) == SQLITE_ROW) {
                QVariantList values;
                for (int i = 0; i < sqlite3_column_count(st); ++i) {
                    switch (sqlite3_column_type(st, i)) {
                    case SQLITE_INTEGER: values << qint64(sqlite3_column_int64(st, i)); break;
                    case SQLITE_FLOAT: values << sqlite3_column_double(st, i); break;
                    case SQLITE_TEXT:
                        values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
                        break;
                    default: values << QVariant(); break;
                    }
                }
                rows << values;
            }
            // Needed before the next keystroke: binding to a statement that was stepped and not
            // reset fails with SQLITE_MISUSE and would keep the old text.
            sqlite3_reset(st);
            benchmark::DoNotOptimize(rows.size());
        }
    }
    perKeystroke(state, int(typed(int(state.range(1))).size()));
    // Statements are finalized before the handle is closed, since sqlite3_close() refuses with
    // SQLITE_BUSY while one is left.
    sqlite3_finalize(all);
    sqlite3_finalize(search);
    sqlite3_close(h);
}
BENCHMARK(listKeystroke_raw)
    ->Name("list_keystroke/raw")
    ->ArgNames({"expenses", "text"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

const QStringList& accountTyped()
{
    // The first three texts match all 60 account names, more than the 50 the twin's LIMIT lets
    // through; 'account 4' matches 11, namely 4 and 40 to 49.
    static const QStringList keys{QStringLiteral("a"), QStringLiteral("ac"), QStringLiteral("acc"),
                                  QStringLiteral("account 4")};
    return keys;
}

void suggestions_ours(benchmark::State& state)
{
    SqlDb::bindPath(dataFile());
    SqlDb db;
    for (auto _ : state) {
        for (const QString& text : accountTyped())
            benchmark::DoNotOptimize(cashbox::getSuggestionss(db, text).value().size());
    }
    perKeystroke(state, int(accountTyped().size()));
}
BENCHMARK(suggestions_ours)->Name("account_suggestions/ours")->Unit(benchmark::kMillisecond);

void suggestions_raw(benchmark::State& state)
{
    const QString path = dataFile();
    SqlDb::closeAll();
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    // Names come in the order of their lowest mas_id. All matching expenses must be grouped before
    // that order is known, so LIMIT shortens the result but not the scan.
    sqlite3_prepare_v2(h, "SELECT foracc FROM Masrofat WHERE foracc LIKE ? GROUP BY foracc ORDER BY MIN(mas_id) LIMIT 50",
                       -1, &st, nullptr);
    for (auto _ : state) {
        for (const QString& text : accountTyped()) {
            const QByteArray pattern = (QStringLiteral("%") + text + QStringLiteral("%")).toUtf8();
            sqlite3_bind_text(st, 1, pattern.constData(), -1, SQLITE_TRANSIENT);
            QStringList names;
            while (sqlite3_step(st) == SQLITE_ROW)
                names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_reset(st);
            benchmark::DoNotOptimize(names.size());
        }
    }
    perKeystroke(state, int(accountTyped().size()));
    sqlite3_finalize(st);
    sqlite3_close(h);
}
BENCHMARK(suggestions_raw)->Name("account_suggestions/raw")->Unit(benchmark::kMillisecond);

void deposit_ours(benchmark::State& state)
{
    // Deposits change the file, so each side writes to a fresh copy and the file shared by the
    // reading benchmarks keeps its row counts.
    SqlDb::bindPath(benchdata::freshCopy(dataFile()));
    SqlDb db;
    for (auto _ : state) {
        const auto id = cashbox::saveOperation(db, {cashbox::BoxOperation::Deposit, 12.5, QStringLiteral("2024-05-02"),
                                                    QStringLiteral("11:00:00"), QStringLiteral("float")});
        if (!id) {
            state.SkipWithError("the deposit failed");
            return;
        }
    }
}
// A fixed count gives both sides the same 300 deposits, so their copies grow alike, and spares the
// trial runs with which the library would otherwise look for a count, each copying the file again.
BENCHMARK(deposit_ours)->Name("deposit/ours")->Iterations(300)->Unit(benchmark::kMillisecond);

void deposit_raw(benchmark::State& state)
{
    const QString path = benchdata::freshCopy(dataFile());
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(h, 5000);
    sqlite3_stmt* movement = nullptr;
    sqlite3_stmt* box = nullptr;
    sqlite3_stmt* journal = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO fromboxmoney (amount, date, time, byn, type) VALUES (?, ?, ?, ?, 1)", -1,
                       &movement, nullptr);
    sqlite3_prepare_v2(h, "UPDATE money SET total = total + ? WHERE total_id = 1", -1, &box, nullptr);
    sqlite3_prepare_v2(h, "INSERT INTO editboxmoney (amount, date, time, type, couse, typename, tablee_id) "
                          "VALUES (?, ?, ?, 1, ?, 'frombox', ?)", -1, &journal, nullptr);
    for (auto _ : state) {
        // Takes the write lock at once instead of at the first INSERT. With the busy timeout
        // above, it waits up to 5 seconds for another writer before failing.
        exec(h, "BEGIN IMMEDIATE");
        sqlite3_bind_double(movement, 1, 12.5);
        sqlite3_bind_text(movement, 2, "2024-05-02", -1, SQLITE_STATIC);
        sqlite3_bind_text(movement, 3, "11:00:00", -1, SQLITE_STATIC);
        sqlite3_bind_text(movement, 4, "float", -1, SQLITE_STATIC);
        sqlite3_step(movement);
        sqlite3_reset(movement);
        // Read before the journal insert, which would replace it with its own rowid; the journal
        // row stores this id in tablee_id to point at its movement.
        const sqlite3_int64 id = sqlite3_last_insert_rowid(h);
        sqlite3_bind_double(box, 1, 12.5);
        sqlite3_step(box);
        sqlite3_reset(box);
        sqlite3_bind_double(journal, 1, 12.5);
        sqlite3_bind_text(journal, 2, "2024-05-02", -1, SQLITE_STATIC);
        sqlite3_bind_text(journal, 3, "11:00:00", -1, SQLITE_STATIC);
        sqlite3_bind_text(journal, 4, "float", -1, SQLITE_STATIC);
        sqlite3_bind_int64(journal, 5, id);
        sqlite3_step(journal);
        sqlite3_reset(journal);
        // Inside the timed loop, so each deposit pays for a commit of its own.
        exec(h, "COMMIT");
    }
    sqlite3_finalize(movement);
    sqlite3_finalize(box);
    sqlite3_finalize(journal);
    sqlite3_close(h);
}
BENCHMARK(deposit_raw)->Name("deposit/raw")->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The list model is a Qt model: it wants an application object.
    QCoreApplication app(argc, argv);
    return runWithRatios(argc, argv);
}
