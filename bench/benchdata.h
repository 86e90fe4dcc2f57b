#pragma once

// What several benchmarks share: a folder for their data files, names that
// read like a shop's catalogue, and the texts typed into a search field one
// keystroke after the other.
#include "benchcatalogue.h"
#include "data/connectionsetup.h"
#include "data/sqldb.h"
#include "data/startup/startsequence.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

#include <unistd.h>

namespace benchdata {

// With POS_BENCH_TRACE set, every statement the program's connections step
// (a trigger's own statements apart) is printed to stderr with its values,
// each trace() call starting its own count: what one posting asks of the
// file, to set beside its twin's.
class Trace {
public:
    static Trace& get()
    {
        static Trace t;
        return t;
    }
    bool on() const { return m_on; }
    // Starts a count under `title`; ends the one before.
    void start(const char* title)
    {
        end();
        if (!m_on)
            return;
        m_title = title;
        m_count = 0;
        m_counting = true;
        std::fprintf(stderr, "-- statements of %s\n", title);
    }
    // Counts the statements of a raw twin's handle too.
    void watch(sqlite3* db)
    {
        if (m_on)
            sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &Trace::onStatement, this);
    }
    void end()
    {
        if (m_counting)
            std::fprintf(stderr, "-- %d statements in %s\n", m_count, m_title.constData());
        m_counting = false;
    }

private:
public:
    // Watches every connection the program opens from now on (none when
    // the trace is off); set again after another observer's turn.
    void observe()
    {
        connectionsetup::observeForTests(m_on ? [](sqlite3* db) { Trace::get().watch(db); }
                                              : std::function<void(sqlite3*)>());
    }

private:
    Trace() : m_on(qEnvironmentVariableIsSet("POS_BENCH_TRACE")) { observe(); }
    static int onStatement(unsigned, void* self, void* statement, void* text)
    {
        auto* t = static_cast<Trace*>(self);
        const char* sql = static_cast<const char*>(text);
        if (!t->m_counting || (sql[0] == '-' && sql[1] == '-'))
            return 0;
        ++t->m_count;
        char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        std::fprintf(stderr, "%3d %s\n", t->m_count, expanded ? expanded : sql);
        sqlite3_free(expanded);
        return 0;
    }

    bool m_on = false;
    bool m_counting = false;
    int m_count = 0;
    QByteArray m_title;
};

inline QTemporaryDir& dir()
{
    static QTemporaryDir d;
    return d;
}

// A statement of the data setup on a raw handle; a failure ends the run.
inline void exec(sqlite3* h, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::abort();
    }
}

// Reads every cell of the row `st` stands on as the program reads its
// cells: a number as a number, a text as its bytes (asking a number for
// its bytes would turn it into text first); gives the bytes of the texts.
inline qint64 readCells(sqlite3_stmt* st)
{
    qint64 bytes = 0;
    const int count = sqlite3_column_count(st);
    for (int c = 0; c < count; ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER:
            benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
            break;
        case SQLITE_FLOAT:
            benchmark::DoNotOptimize(sqlite3_column_double(st, c));
            break;
        case SQLITE_NULL:
            break;
        default:
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            bytes += sqlite3_column_bytes(st, c);
        }
    }
    return bytes;
}

// Steps a statement through every row, reading every cell as our rows are
// built (readCells), and resets it; gives the bytes of the texts read.
inline qint64 drain(sqlite3_stmt* st)
{
    qint64 bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        bytes += readCells(st);
    sqlite3_reset(st);
    return bytes;
}

// Runs a raw statement that gives no rows and resets it.
inline void done(sqlite3_stmt* st)
{
    sqlite3_step(st);
    sqlite3_reset(st);
}

// The raw twin of the spread of a payment over a party's open invoices,
// oldest first: `open` (bound here to the party) gives each invoice's id and
// rest, `pay` lowers its rest (applied, applied, id), `row` writes its
// payment row (id, applied, voucher), until `amount` is used. Gives what is
// left of it.
inline double rawSpread(sqlite3_stmt* open, sqlite3_stmt* pay, sqlite3_stmt* row, qint64 party, qint64 voucher,
                        double amount)
{
    double left = amount;
    sqlite3_bind_int64(open, 1, party);
    QList<std::pair<qint64, double>> rests;
    while (sqlite3_step(open) == SQLITE_ROW)
        rests.append({sqlite3_column_int64(open, 0), sqlite3_column_double(open, 1)});
    sqlite3_reset(open);
    for (const auto& [id, rest] : rests) {
        const double applied = left >= rest ? rest : left;
        sqlite3_bind_double(pay, 1, applied);
        sqlite3_bind_double(pay, 2, applied);
        sqlite3_bind_int64(pay, 3, id);
        done(pay);
        sqlite3_bind_int64(row, 1, id);
        sqlite3_bind_double(row, 2, applied);
        sqlite3_bind_int64(row, 3, voucher);
        done(row);
        left -= applied;
        if (!(left > 0))
            break;
    }
    return left;
}

// The data file opened straight through the SQLite C API, for the raw twin
// of a benchmark. The program's connections stay open beside it, as
// another workstation's would: a twin run between two repetitions of the
// program's side leaves that side's connection as it was, so that no
// repetition times a reopening its twin caused. A statement that cannot be
// prepared or run ends the run.
struct RawHandle {
    sqlite3* h = nullptr;
    explicit RawHandle(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(h, 5000);
    }
    ~RawHandle() { sqlite3_close(h); }
    RawHandle(const RawHandle&) = delete;
    RawHandle& operator=(const RawHandle&) = delete;

    sqlite3_stmt* prepare(const char* sql) const
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(h));
            std::abort();
        }
        return st;
    }
    void exec(const char* sql) const { benchdata::exec(h, sql); }
};

// A data file made once per run, named `name` in dir(): the schema with
// its first start, the rows `fill` writes on a raw handle, then the
// start-time indexes and the name index over them, as the next start of
// the program makes them.
inline QString shopFile(const std::function<void(const QString& path)>& fill,
                        const QString& name = QStringLiteral("shop.BELVOQ"))
{
    const QString p = dir().filePath(name);
    SqlDb::createDataFile(p).value();
    SqlDb db;
    (void)startup::runAll(db, QString());
    SqlDb::closeAll();
    fill(p);
    SqlDb::bindPath(p);
    (void)startup::runAll(db, QString());
    return p;
}

// A copy of `master` named `name` in the benchmarks' folder, made again
// from the master if one is there (the program's connection to it closed).
// The copy, and the master made just before, go to the disk before it is
// returned: left to the kernel, hundreds of MB of their pages would be
// written while a side is timed, by its first commit's sync or beside its
// syncs.
inline QString copyAs(const QString& master, const QString& name)
{
    const QString path = dir().filePath(name);
    if (QFile::exists(path)) {
        SqlDb::closePath(path);
        QFile::remove(path);
    }
    if (!QFile::copy(master, path)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(master));
        std::abort();
    }
    ::sync();
    return path;
}

// A copy of `master` that one run of a benchmark alone writes, made before
// its timed loop: each repetition, and the program and its twin in either
// order, start from the same rows whatever ran before. The copy made before
// this one is removed, and the program's connection to it closed; its
// connections to other files stay open, so that a twin that copies leaves
// the program's side of another benchmark as it was.
inline QString freshCopy(const QString& master)
{
    static QString last;
    static int made = 0;
    if (!last.isEmpty()) {
        SqlDb::closePath(last);
        QFile::remove(last);
    }
    last = copyAs(master, QStringLiteral("copy%1.BELVOQ").arg(++made));
    return last;
}

// Opens the program's connection to the bound file now (its file check
// included, as at the program's start), so that a timed loop measures the
// postings alone, as a raw twin opens its handle before its own loop.
inline void openBeforeTiming(SqlDb& db)
{
    if (Status opened = db.intialDb(); !opened) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.failure().detail));
        std::abort();
    }
}

// The SQLite handle of the connection that `open` opens, for what SQLite
// counts on it (statements prepared again).
template <typename Open>
sqlite3* handleOpenedBy(Open&& open)
{
    Trace& trace = Trace::get();
    sqlite3* handle = nullptr;
    connectionsetup::observeForTests([&](sqlite3* h) {
        handle = h;
        trace.watch(h);
    });
    open();
    trace.observe();
    if (!handle) {
        std::fprintf(stderr, "no connection was opened\n");
        std::abort();
    }
    return handle;
}

// A start of the program as a user meets it: its connection to `path`
// closed outside the timing, then opened again (with its checks of the
// file) inside it; what `run` then does is timed with it.
template <typename Run>
void timeStartWithOpening(benchmark::State& state, const QString& path, Run&& run)
{
    for (auto _ : state) {
        state.PauseTiming();
        SqlDb::closePath(path);
        SqlDb::bindPath(path);
        SqlDb db;
        state.ResumeTiming();
        if (Status opened = db.intialDb(); !opened || !run(db)) {
            state.SkipWithError("the start failed");
            break;
        }
    }
}

// The program's own handle on a benchmark's data file, its connection
// opened here, before the caller's timed loop, as the program has it open
// before any report (a connection already open stays as it is).
inline SqlDb& boundHandle(const QString& path)
{
    SqlDb::bindPath(path);
    static SqlDb db;
    openBeforeTiming(db);
    return db;
}

// The first main barcode: product i has firstBarcode + i.
inline constexpr qint64 firstBarcode = 6130000000000;

// `count` products with ids 1 to count, each with its main barcode row and,
// every `extraEvery` products, an extra code 2 x firstBarcode + i; every 5th
// is of the category "ألبان", every 40th frozen, every 97th hidden. Written
// on a raw handle inside the caller's transaction.
inline void insertProducts(sqlite3* h, int count, int extraEvery)
{
    sqlite3_stmt* product = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO products2 (product_id, product_name, product_price, product_brc, price_cost, "
                       "product_quantity, price_unit, price_unitval, price_superunit, classname, Date_lim, state, "
                       "visibl) VALUES (?, ?, ?, ?, 5, 10, ' ', 1, 0, ?, 'null', ?, ?)",
                       -1, &product, nullptr);
    sqlite3_stmt* barcode = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO Barcode (product_id, barcode) VALUES (?, ?)", -1, &barcode, nullptr);
    for (int i = 1; i <= count; ++i) {
        const QByteArray name = benchProductName(i).toUtf8();
        sqlite3_bind_int(product, 1, i);
        sqlite3_bind_text(product, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(product, 3, 10.0 + i % 90);
        sqlite3_bind_int64(product, 4, firstBarcode + i);
        sqlite3_bind_text(product, 5, i % 5 == 0 ? "ألبان" : "لا يوجد", -1, SQLITE_STATIC);
        sqlite3_bind_int(product, 6, i % 40 == 0 ? 1 : 0);
        sqlite3_bind_int(product, 7, i % 97 == 0 ? 1 : 0);
        sqlite3_step(product);
        sqlite3_reset(product);
        for (qint64 code : {firstBarcode + i, extraEvery > 0 && i % extraEvery == 0 ? 2 * firstBarcode + i : 0}) {
            if (code == 0)
                continue;
            sqlite3_bind_int(barcode, 1, i);
            sqlite3_bind_int64(barcode, 2, code);
            sqlite3_step(barcode);
            sqlite3_reset(barcode);
        }
    }
    sqlite3_finalize(product);
    sqlite3_finalize(barcode);
}

// The texts typed, one keystroke after the other: kind 0 a name that many
// products share (the first rows come at once), 1 one that few share, 2 one
// that none has (the whole index is read).
inline const QStringList& typed(int kind)
{
    static const QStringList common{QStringLiteral("ح"), QStringLiteral("حل"), QStringLiteral("حلي"),
                                    QStringLiteral("حليب")};
    static const QStringList few{QStringLiteral("حليب N"), QStringLiteral("حليب No"), QStringLiteral("حليب Nov"),
                                 QStringLiteral("حليب Nova 9")};
    static const QStringList none{QStringLiteral("x"), QStringLiteral("xy"), QStringLiteral("xyz"),
                                  QStringLiteral("xyzw")};
    return kind == 0 ? common : (kind == 1 ? few : none);
}

// The keystrokes of typed(kind) that a search benchmark times: all four
// (one to four letters and more) for `letters` 0, the first two alone (one
// and two letters, which a search answers otherwise than longer texts) for
// `letters` 1.
inline QStringList keystrokes(int kind, int letters)
{
    return letters == 1 ? typed(kind).mid(0, 2) : typed(kind);
}

// The time of one keystroke of typed(kind), as a counter.
inline void perKeystroke(benchmark::State& state, int kind, int letters = 0)
{
    state.counters["ms_per_keystroke"] = benchmark::Counter(double(keystrokes(kind, letters).size()) * 1e-3,
                                                            benchmark::Counter::kIsIterationInvariantRate
                                                                | benchmark::Counter::kInvert);
}

} // namespace benchdata
