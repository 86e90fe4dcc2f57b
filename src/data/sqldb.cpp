#include "data/sqldb.h"

#include "base/prefs.h"
#include "data/connectionsetup.h"
#include "data/datafilecheck.h"
#include "data/schema.h"
#include "data/sqlfunctions.h"
#include "data/sqliteraw.h"
#include "data/ownobjects.h"
#include "data/searchindex.h"
#include "data/upgrade.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <thread>

namespace {

// Several workstations share one file, and each takes the write lock for
// every posting. A statement that finds the file locked tries again after a
// short pause, again and again, and fails ("data file busy") only when the
// file has stayed locked this long.
// POS_LOCK_WAIT_MS, when set to a positive number, changes that bound (a
// test that holds the file on purpose need not wait the whole of it).
std::chrono::milliseconds busyBound()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("POS_LOCK_WAIT_MS", &ok);
    return std::chrono::milliseconds(ok && ms > 0 ? ms : 20000);
}
// The pause grows from the first to the longest, with a random part, so
// that a workstation that waits keeps trying often: a lock given up between
// two postings of another workstation is free for well under a millisecond,
// and a long sleep would miss it again and again while the others post.
constexpr std::chrono::microseconds firstPause{200};
constexpr std::chrono::microseconds longestPause{4000};

const QString probeSql = QStringLiteral("SELECT 1 FROM money LIMIT 1");

// The page cache of the program's connection, in KiB: four times SQLite's
// default, so that the counter's scans and searches find most of the
// catalogue's pages in memory. A larger cache costs elsewhere, as SQLite
// takes its size for other work too: a sort (GROUP BY, ORDER BY) keeps a
// run of that size in memory before it merges, and at 16 MiB the year's
// best-selling figures took a quarter longer than at 2 or 8; after a page
// split the next commit searches the whole cache for pages past the file's
// end, a walk that grows with the cache.
constexpr int pageCacheKiB = 8 * 1024;

// The waits of one action for other workstations' locks. An action is
// the work of one turn of the event loop (a press of Save, a report, a
// screen's read), and all its statements share the one bound: a press on a
// file held elsewhere waits the bound once in all and is then refused,
// however many statements it runs after the first that gave up. The time
// waited adds up from the action's first wait and starts again from zero
// when the event loop turns (work that runs many actions without a turn,
// a tool's loop, turns it between them). Without an event dispatcher to
// tell actions apart, each statement waits its own bound.
struct LockWaits {
    using Clock = std::chrono::steady_clock;
    Clock::duration spent{0};  // waited in this action, the current wait included
    Clock::duration before{0}; // `spent` when the current wait began
    Clock::time_point since;   // when the current wait began
    std::chrono::milliseconds bound{0};
    QMetaObject::Connection awake;
    QMetaObject::Connection aboutToBlock;

    // The action ends at the next turn of the event loop; false when this
    // thread has no event loop.
    bool watchActionEnd()
    {
        if (awake)
            return true;
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        if (!dispatcher)
            return false;
        const auto ended = [this] {
            spent = Clock::duration::zero();
            stopWatching();
        };
        awake = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, ended);
        aboutToBlock = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, ended);
        return true;
    }

    void stopWatching()
    {
        QObject::disconnect(awake);
        QObject::disconnect(aboutToBlock);
        awake = {};
        aboutToBlock = {};
    }
};

struct Connection {
    sqlite3* handle = nullptr;
    QString path;
    sqliteraw::StatementCache statements;
    int depth = 0;          // open transaction levels
    int snapshotDepth = 0;  // open read-snapshot levels (never inside a transaction)
    bool doomed = false;    // an inner level failed: the outermost rolls back
    Failure doomReason;
    // The event loop ran while the transaction was open (a dialog, a wait,
    // processEvents): whatever it ran came from outside the action.
    bool enteredEventLoop = false;
    LockWaits lockWaits;
    QMetaObject::Connection awake;
    QMetaObject::Connection aboutToBlock;

    void stopWatching()
    {
        QObject::disconnect(awake);
        QObject::disconnect(aboutToBlock);
    }

    ~Connection()
    {
        stopWatching();
        lockWaits.stopWatching();
        statements.clear();
        if (handle) {
            sqliteraw::forgetConnection(handle);
            sqlite3_close_v2(handle);
        }
    }
};

// The one connection is shared by everything the program runs, and a
// transaction holds it from BEGIN to COMMIT: a statement issued by a timer
// or another screen while the action waits in the event loop would run
// inside the transaction and be lost with it if it rolls back. So the event
// loop is watched while a transaction is open; once it has run, every
// statement on the connection is refused and the transaction rolls back.
const QString waitedInLoop = QStringLiteral(
    "a unit of work on the data file waited in the event loop (a dialog, a timer or a wait inside the transaction); "
    "the statements reaching it meanwhile are refused and the transaction is rolled back");

void watchEventLoop(Connection* conn)
{
    conn->enteredEventLoop = false;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return;
    // Every turn of the event loop, processEvents included, starts with one
    // of these two signals, before it delivers anything.
    const auto entered = [conn] { conn->enteredEventLoop = true; };
    conn->awake = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, entered);
    conn->aboutToBlock = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, entered);
}

Status admit(const Connection* conn)
{
    if (conn->depth > 0 && conn->enteredEventLoop)
        return Failure::technical(waitedInLoop);
    return {};
}

struct Registry {
    QHash<QString, std::shared_ptr<Connection>> byPath;
    std::shared_ptr<Connection> current;
    QString boundPath;
    bool bound = false;
    // Files of another program the user agreed to make data files of.
    QSet<QString> otherProgramAllowed;
    // Existing files without a table the user agreed to make new shops of.
    QSet<QString> emptyAllowed;
    // Files a statement or a check of this run found damaged.
    QSet<QString> damaged;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// Set while a SqlDb::NoLockWait of this thread lives.
thread_local bool lockWaitRefused = false;

// SQLite's busy handler: `count` is how often it ran for this lock.
int waitForLock(void* context, int count)
{
    if (lockWaitRefused)
        return 0;
    LockWaits& w = static_cast<Connection*>(context)->lockWaits;
    const auto now = LockWaits::Clock::now();
    if (count == 0) {
        w.bound = busyBound();
        if (!w.watchActionEnd())
            w.spent = LockWaits::Clock::duration::zero();
        w.before = w.spent;
        w.since = now;
    }
    w.spent = w.before + (now - w.since);
    if (w.spent >= w.bound)
        return 0;
    thread_local std::minstd_rand jitter(std::random_device{}());
    const auto grown = std::min(longestPause, firstPause * (count + 1));
    std::uniform_int_distribution<qint64> spread(grown.count() / 2, grown.count() * 3 / 2);
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(w.bound - w.spent);
    std::this_thread::sleep_for(std::min(std::chrono::microseconds(spread(jitter)), left));
    w.spent = w.before + (LockWaits::Clock::now() - w.since);
    return 1;
}

bool isDamage(const Failure& f)
{
    return f.key == QLatin1String("dataFileDamaged");
}

QString canonical(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

Failure openFailure(const QString& key, const QString& path, const QString& detail)
{
    return Failure::ofKey(key, path + QStringLiteral(": ") + detail);
}

// Reads the stored version and brings the file to the current layout in one
// exclusive transaction.
Status prepareLayout(sqlite3* db, const QString& path)
{
    auto v = sqliteraw::run(db, nullptr, QStringLiteral("PRAGMA user_version"), {});
    if (!v)
        return v.failure();
    const int stored = int(v.value().rows.value(0).integer(QStringLiteral("user_version")));
    if (stored == schema::currentVersion)
        return {};
    // A data file rebuilt from its text has lost its version mark: it is
    // taken as a file of the earliest version, whose upgrade brings any
    // later one to the current layout too.
    int from = stored;
    if (stored == 0) {
        auto tables = sqliteraw::run(db, nullptr, QStringLiteral("SELECT count(*) AS n FROM sqlite_master WHERE type = 'table'"), {});
        if (!tables)
            return datafilecheck::openFailureOf(db, path, tables.failure().detail);
        if (tables.value().rows.value(0).integer(QStringLiteral("n")) > 0) {
            auto ours = datafilecheck::holdsTheProgramsTables(db);
            if (!ours)
                return datafilecheck::openFailureOf(db, path, ours.failure().detail);
            if (ours.value())
                from = 1;
        }
    }
    if (stored > schema::currentVersion) {
        // A file written by a newer program: marking it 3 would make that
        // program run its upgrades again over data already in its layout.
        return openFailure(QStringLiteral("dataFileTooNew"), path,
                           QStringLiteral("stored version %1, this program knows %2")
                               .arg(stored)
                               .arg(schema::currentVersion));
    }
    if (Status s = sqliteraw::runScript(db, QStringLiteral("BEGIN EXCLUSIVE")); !s)
        return s;
    Status step = from == 0 ? sqliteraw::runScript(db, schema::creationScript())
                            : upgrade::onUpgrade(db, from, schema::currentVersion);
    if (step) {
        step = sqliteraw::runScript(db, QStringLiteral("PRAGMA user_version = %1").arg(schema::currentVersion));
    }
    if (step)
        step = sqliteraw::runScript(db, QStringLiteral("COMMIT"));
    if (!step) {
        (void)sqliteraw::runScript(db, QStringLiteral("ROLLBACK"));
        const QString key = from == 0 ? QStringLiteral("dataFileCreateFailed")
                                        : QStringLiteral("dataFileUpgradeFailed");
        return openFailure(key, path, step.failure().detail);
    }
    return {};
}

// The program's own triggers, indexes and kept tables whose text in the
// file is not today's (an earlier version made them) are made again before
// any statement runs them. A file that cannot be written keeps them, and is
// refused: its triggers would not be the program's.
Status remakeOwnObjects(sqlite3* db, const QString& path)
{
    auto changed = startup::anyOwnObjectChanged(db);
    if (!changed && datafilecheck::isRefusal(changed.failure()))
        return changed.failure();
    if (!changed)
        return datafilecheck::openFailureOf(db, path, changed.failure().detail);
    if (!changed.value())
        return {};
    if (sqlite3_db_readonly(db, "main") == 1)
        return openFailure(QStringLiteral("dataFileReadOnly"), path,
                           QStringLiteral("the program's own objects in the file are to be made again"));
    Status made = startup::remakeChangedOwnObjects(db);
    if (!made && made.failure().key.isEmpty())
        return openFailure(QStringLiteral("dataFileUpgradeFailed"), path, made.failure().detail);
    if (!made)
        return openFailure(made.failure().key, path, made.failure().detail);
    return {};
}

Result<std::shared_ptr<Connection>> openPath(const QString& rawPath, bool create)
{
    Registry& reg = registry();
    const QString path = canonical(rawPath);
    if (auto it = reg.byPath.constFind(path); it != reg.byPath.constEnd())
        return it.value();

    if (rawPath.trimmed().isEmpty())
        return Failure::ofKey(QStringLiteral("dataFileNotChosen"), QStringLiteral("no data file path"));
    if (!create && !QFileInfo::exists(path))
        return openFailure(QStringLiteral("dataFileMissing"), path, QStringLiteral("file not found"));
    if (create)
        QDir().mkpath(QFileInfo(path).absolutePath());

    auto conn = std::make_shared<Connection>();
    conn->path = path;
    // The program reads and writes on its one thread, so a connection needs
    // no lock of its own around every call (each column of each row took
    // and gave one back).
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const auto waits = [&conn](sqlite3* db) {
        sqlite3_busy_handler(db, &waitForLock, conn.get());
        sqlite3_extended_result_codes(db, 1);
    };
    if (Status s = connectionsetup::open(path, flags, &conn->handle, waits); !s)
        return datafilecheck::openFailureOf(conn->handle, path, s.failure().detail);
    if (Status s = sqlfunctions::addTo(conn->handle); !s)
        return openFailure(QStringLiteral("dataFileOpenFailed"), path, s.failure().detail);
    // The pages read stay in memory up to this size (SQLite's own default
    // is 2 MB): the counter's scans and searches find the catalogue's pages
    // there instead of asking the file again for each, which costs most on
    // a network share. Pages are kept only as they are read, and all of
    // them are dropped whenever another workstation changes the file.
    (void)sqliteraw::runScript(conn->handle, QStringLiteral("PRAGMA cache_size = -%1").arg(pageCacheKiB));
    // A cell that does not fit its page fails the read that meets it as
    // damaged, where SQLite would otherwise skip it or read noise for it
    // (a product, a client or the cash box not found).
    (void)sqliteraw::runScript(conn->handle, QStringLiteral("PRAGMA cell_size_check = ON"));
    // An existing file with nothing in it is no shop of its own.
    if (!create && !reg.emptyAllowed.contains(path)) {
        auto tables = sqliteraw::run(conn->handle, nullptr, QStringLiteral("SELECT count(*) AS n FROM sqlite_master"), {});
        if (tables && tables.value().rows.value(0).integer(QStringLiteral("n")) == 0)
            return openFailure(QStringLiteral("dataFileHoldsNoShop"), path, QStringLiteral("no table in the file"));
    }
    // Nothing is written to an existing file before it has passed.
    if (!create) {
        if (Status s = datafilecheck::check(conn->handle, path, reg.otherProgramAllowed.contains(path)); !s)
            return s.failure();
    }
    sqliteraw::trustOwnVirtualTable(conn->handle, startup::productSearchTable);
    if (!create) {
        if (Status s = remakeOwnObjects(conn->handle, path); !s)
            return s.failure();
    }

    if (Status s = prepareLayout(conn->handle, path); !s)
        return s.failure();

    reg.byPath.insert(path, conn);
    return conn;
}

// The connection for the bound path, opened at first use.
Result<Connection*> connection()
{
    Registry& reg = registry();
    if (reg.current) {
        if (Status admitted = admit(reg.current.get()); !admitted)
            return admitted.failure();
        return reg.current.get();
    }
    if (!reg.bound) {
        reg.boundPath = prefs::textOr(QStringLiteral("datapath"), QString());
        reg.bound = true;
    }
    auto c = openPath(reg.boundPath, false);
    if (!c) {
        if (isDamage(c.failure()))
            reg.damaged.insert(canonical(reg.boundPath));
        return c.failure();
    }
    reg.current = c.value();
    return reg.current.get();
}

// The connection probe: a cheap read of `money`. A failed probe leaves the
// connection in place: the path has one connection for the whole run, so
// opening it again would give the same one back. Nothing waits on its
// result, so it never waits for a lock either: on a file held elsewhere it
// fails at once, and the statement after it waits (within its action's
// bound) for the lock it needs.
void probe(Connection* c)
{
    const SqlDb::NoLockWait atOnce;
    (void)sqliteraw::run(c->handle, &c->statements, probeSql, {}, false);
}

const QString writeInSnapshot = QStringLiteral(
    "a write or a unit of work inside a read snapshot of the data file (a snapshot only reads)");

// Inside a read snapshot a statement runs only when it reads: a write
// would have to turn the shared lock into a write lock, which fails at once
// while another workstation writes, instead of waiting for the lock.
const Failure* refusedInSnapshot()
{
    static const Failure refusal = Failure::technical(writeInSnapshot);
    return &refusal;
}

// A statement that met a damaged page: the file is known damaged for the
// rest of the run, and the unit of work it ran in writes nothing, whatever
// its action makes of the failure.
template <typename R>
R dooming(Connection* conn, R out)
{
    if (out.ok() || !isDamage(out.failure()))
        return out;
    registry().damaged.insert(conn->path);
    // SQLite checks the cells of a page once, as it loads it: a damaged
    // page left in the cache would read as no row from then on. The cache
    // is emptied, so that every later read of it fails as this one did.
    sqlite3_db_release_memory(conn->handle);
    if (conn->depth > 0 && !conn->doomed) {
        conn->doomed = true;
        conn->doomReason = out.failure();
    }
    return out;
}

// A read that gave up on a lock held elsewhere saved nothing, and its
// message does not speak of saving: it says the data is busy.
Failure asReadRefusal(Failure f)
{
    if (f.key == QLatin1String("dataFileBusy"))
        f.key = QStringLiteral("dataBusyReading");
    return f;
}

template <typename Out>
Out readRefusal(Out out)
{
    if (!out)
        return asReadRefusal(out.failure());
    return out;
}

// Runs one statement on the current connection as where it stands asks:
// inside a transaction the connection has proved itself at BEGIN (and a
// damaged page dooms the unit of work), inside a read snapshot at its start
// (which refuses writes); otherwise a write runs after the probe, and a read
// runs with its probe under one shared lock of the file: one lock round trip
// instead of two (they cost most on a network share). Writes are not wrapped
// so: upgrading a read lock can fail at once when another workstation is
// writing, where a plain write waits. `step(handle, cache, refusal)` runs the
// statement itself; `mayWrite` off takes it for a read without asking.
template <typename Step>
auto onConnection(const QString& sql, bool mayWrite, Step step)
    -> decltype(step(nullptr, nullptr, nullptr))
{
    auto c = connection();
    if (!c)
        return c.failure();
    Connection* conn = c.value();
    sqlite3* h = conn->handle;
    if (conn->depth > 0)
        return dooming(conn, step(h, &conn->statements, nullptr));
    if (conn->snapshotDepth > 0)
        return readRefusal(dooming(conn, step(h, &conn->statements, refusedInSnapshot())));
    if (mayWrite && !sqliteraw::isReadOnly(h, &conn->statements, sql)) {
        probe(conn);
        return dooming(conn, step(h, &conn->statements, nullptr));
    }
    static const QString begin = QStringLiteral("BEGIN DEFERRED");
    static const QString commit = QStringLiteral("COMMIT");
    const bool wrapped = sqliteraw::run(h, &conn->statements, begin, {}, false).ok();
    probe(conn);
    auto out = dooming(conn, step(h, &conn->statements, nullptr));
    if (wrapped)
        (void)sqliteraw::run(h, &conn->statements, commit, {}, false);
    return readRefusal(std::move(out));
}

Result<sqliteraw::Outcome> runOne(const QString& sql, const QVariantList& args, bool rows = true)
{
    return onConnection(sql, true, [&](sqlite3* h, sqliteraw::StatementCache* cache, const Failure* refusal) {
        return sqliteraw::run(h, cache, sql, args, rows, refusal);
    });
}

} // namespace

// --- the file -----------------------------------------------------------

void SqlDb::bindPath(const QString& path)
{
    Registry& reg = registry();
    reg.boundPath = path;
    reg.bound = true;
    reg.current.reset();
}

QString SqlDb::boundPath()
{
    Registry& reg = registry();
    if (!reg.bound)
        return prefs::textOr(QStringLiteral("datapath"), QString());
    return reg.boundPath;
}

Status SqlDb::createDataFile(const QString& path)
{
    if (QFileInfo::exists(path))
        return openFailure(QStringLiteral("dataFileExists"), path, QStringLiteral("file exists"));
    auto c = openPath(path, true);
    if (!c) {
        QFile::remove(canonical(path));
        return c.failure();
    }
    bindPath(path);
    registry().current = c.value();
    return {};
}

void SqlDb::allowOtherProgramFile(const QString& path)
{
    registry().otherProgramAllowed.insert(canonical(path));
}

void SqlDb::allowEmptyFile(const QString& path)
{
    registry().emptyAllowed.insert(canonical(path));
}

void SqlDb::closeAll()
{
    Registry& reg = registry();
    reg.current.reset();
    reg.byPath.clear();
    reg.bound = false;
    reg.boundPath.clear();
    reg.otherProgramAllowed.clear();
    reg.emptyAllowed.clear();
    reg.damaged.clear();
}

void SqlDb::closePath(const QString& path)
{
    Registry& reg = registry();
    const QString key = canonical(path);
    if (reg.current && reg.current->path == key)
        reg.current.reset();
    reg.byPath.remove(key);
}

Status SqlDb::intialDb()
{
    auto c = connection();
    if (!c)
        return c.failure();
    return {};
}

// --- statements -----------------------------------------------------------

Result<Rows> SqlDb::readData(const QString& sql, const QVariantList& args)
{
    auto r = runOne(sql, args);
    if (!r)
        return r.failure();
    return std::move(r.value().rows);
}

Status SqlDb::streamData(const QString& sql, const QVariantList& args,
                         const std::function<bool(const sqliteraw::Cells&)>& each)
{
    // A streamed statement is a read: it runs as runOne's reads.
    return onConnection(sql, false, [&](sqlite3* h, sqliteraw::StatementCache* cache, const Failure* refusal) {
        return sqliteraw::stream(h, cache, sql, args, each, refusal);
    });
}

Result<qint64> SqlDb::insertData(const QString& sql, const QVariantList& args)
{
    auto r = runOne(sql, args, false);
    if (!r)
        return r.failure();
    return r.value().lastInsertId;
}

Result<int> SqlDb::updateData(const QString& sql, const QVariantList& args)
{
    auto r = runOne(sql, args, false);
    if (!r)
        return r.failure();
    return r.value().changes;
}

Result<int> SqlDb::deleteData(const QString& sql, const QVariantList& args)
{
    return updateData(sql, args);
}

Status SqlDb::execute(const QString& sql, const QVariantList& args)
{
    auto r = runOne(sql, args, false);
    if (!r)
        return r.failure();
    return {};
}

Result<qint64> SqlDb::arginsertData(const QString& sql, const QVariantList& args)
{
    return insertData(sql, args);
}

Result<int> SqlDb::rowupdateData(const QString& sql, const QVariantList& args)
{
    return updateData(sql, args);
}

Status SqlDb::executeScript(const QString& sql)
{
    auto c = connection();
    if (!c)
        return c.failure();
    return sqliteraw::runScript(c.value()->handle, sql);
}

Result<QStringList> SqlDb::columnsOf(const QString& table)
{
    auto c = connection();
    if (!c)
        return c.failure();
    return sqliteraw::columnsOf(c.value()->handle, table);
}

bool SqlDb::hasColumn(const QString& table, const QString& column)
{
    auto cols = columnsOf(table);
    return cols.ok() && cols.value().contains(column);
}

bool SqlDb::hasTable(const QString& table)
{
    auto c = connection();
    if (!c)
        return false;
    return sqlite3_table_column_metadata(c.value()->handle, "main", table.toUtf8().constData(), nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr)
        == SQLITE_OK;
}

// --- damage -------------------------------------------------------------------

Status SqlDb::checkTables(const QStringList& tables)
{
    for (const QString& table : tables) {
        // A pragma takes no bound value: the name is one of the program's
        // tables, and nothing but a plain name is run.
        const bool plain = !table.isEmpty() && std::all_of(table.begin(), table.end(), [](QChar c) {
            return (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('_');
        });
        if (!plain)
            return Failure::technical(QStringLiteral("not a table name: ") + table);
        if (!hasTable(table))
            continue;
        auto verdict = readData(QStringLiteral("PRAGMA quick_check(\"%1\")").arg(table));
        if (!verdict)
            return verdict.failure();
        const QString first = verdict.value().value(0).text(QStringLiteral("quick_check"));
        if (first != QLatin1String("ok")) {
            const Failure damaged = Failure::ofKey(QStringLiteral("dataFileDamaged"), table + QStringLiteral(": ") + first);
            auto c = connection();
            if (c)
                (void)dooming(c.value(), Status(damaged));
            return damaged;
        }
    }
    return {};
}

Failure SqlDb::notFoundIn(const QStringList& tables, const Failure& refusal)
{
    const Status whole = checkTables(tables);
    return whole ? refusal : whole.failure();
}

bool SqlDb::damageSeen()
{
    const Registry& reg = registry();
    return reg.damaged.contains(canonical(boundPath()));
}

void SqlDb::noteDamage(const QString& path)
{
    registry().damaged.insert(canonical(path));
}

// --- units of work -------------------------------------------------------------

bool SqlDb::inTransaction() const
{
    const Registry& reg = registry();
    return reg.current && reg.current->depth > 0;
}

bool SqlDb::trustOwnSchema(bool trust)
{
    Connection* conn = registry().current.get();
    // Only inside a unit of work: nothing from outside runs meanwhile.
    if (!conn || conn->depth == 0)
        return false;
    return sqliteraw::trustSchemaForOwnWork(conn->handle, &conn->statements, trust);
}

Status SqlDb::beginTransaction(bool& outermost)
{
    auto c = connection();
    if (!c)
        return c.failure();
    Connection* conn = c.value();
    if (conn->snapshotDepth > 0)
        return Failure::technical(writeInSnapshot);
    outermost = conn->depth == 0;
    if (outermost) {
        auto r = sqliteraw::run(conn->handle, &conn->statements, QStringLiteral("BEGIN IMMEDIATE"), {}, false);
        if (!r)
            return r.failure();
        conn->doomed = false;
        conn->doomReason = Failure();
        watchEventLoop(conn);
    }
    ++conn->depth;
    return {};
}

Status SqlDb::endTransaction(bool outermost, const Failure* failure)
{
    Registry& reg = registry();
    Connection* conn = reg.current.get();
    if (!conn || conn->depth == 0)
        return Failure::technical(QStringLiteral("no open transaction"));
    --conn->depth;
    if (failure && !conn->doomed) {
        conn->doomed = true;
        conn->doomReason = *failure;
    }
    if (!outermost)
        return {};

    conn->stopWatching();
    if (conn->enteredEventLoop && !conn->doomed) {
        conn->doomed = true;
        conn->doomReason = Failure::technical(waitedInLoop);
    }
    conn->enteredEventLoop = false;
    if (!conn->doomed) {
        auto r = sqliteraw::run(conn->handle, &conn->statements, QStringLiteral("COMMIT"), {}, false);
        if (r)
            return {};
        const Failure f = r.failure();
        (void)sqliteraw::run(conn->handle, &conn->statements, QStringLiteral("ROLLBACK"), {}, false);
        return f;
    }
    (void)sqliteraw::run(conn->handle, &conn->statements, QStringLiteral("ROLLBACK"), {}, false);
    const Failure reason = conn->doomReason;
    conn->doomed = false;
    return reason;
}

bool SqlDb::inReadSnapshot() const
{
    const Registry& reg = registry();
    return reg.current && reg.current->snapshotDepth > 0;
}

SqlDb::NoLockWait::NoLockWait()
    : m_before(lockWaitRefused)
{
    lockWaitRefused = true;
}

SqlDb::NoLockWait::~NoLockWait()
{
    lockWaitRefused = m_before;
}

Status SqlDb::beginSnapshot(bool& outermost)
{
    outermost = false;
    auto c = connection();
    if (!c)
        return c.failure();
    Connection* conn = c.value();
    // A transaction's reads already see one state: the snapshot joins it.
    if (conn->depth > 0)
        return {};
    if (conn->snapshotDepth == 0) {
        auto r = sqliteraw::run(conn->handle, &conn->statements, QStringLiteral("BEGIN DEFERRED"), {}, false);
        if (!r)
            return r.failure();
        // The probe takes the shared lock when it is free: the state the
        // reads see is the one of this moment. On a file held elsewhere it
        // does not wait; the first read takes the lock, waiting as every
        // read does.
        probe(conn);
        outermost = true;
    }
    ++conn->snapshotDepth;
    return {};
}

void SqlDb::endSnapshot(bool outermost)
{
    Connection* conn = registry().current.get();
    if (!conn || conn->snapshotDepth == 0)
        return;
    --conn->snapshotDepth;
    if (!outermost)
        return;
    if (!sqliteraw::run(conn->handle, &conn->statements, QStringLiteral("COMMIT"), {}, false))
        (void)sqliteraw::run(conn->handle, &conn->statements, QStringLiteral("ROLLBACK"), {}, false);
}

// --- batches ----------------------------------------------------------------------

Status Batch::apply()
{
    for (const auto& [sql, args] : std::as_const(m_ops)) {
        auto r = runOne(sql, args, false);
        if (!r)
            return r.failure();
    }
    m_ops.clear();
    return {};
}

SqlDb& pos::sqldb()
{
    static SqlDb db;
    return db;
}
