#include "data/sqliteraw.h"

#include <QMutex>
#include <QSet>

#include <sqlite3.h>

#include <atomic>

#include <array>
#include <cstring>
#include <vector>

namespace sqliteraw {
namespace {

constexpr int maxCachedStatements = 256;

bool bindValue(sqlite3_stmt* st, int index, const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return sqlite3_bind_null(st, index) == SQLITE_OK;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int64(st, index, v.toBool() ? 1 : 0) == SQLITE_OK;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return sqlite3_bind_int64(st, index, v.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(st, index, v.toDouble()) == SQLITE_OK;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob64(st, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT)
            == SQLITE_OK;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text64(st, index, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8)
            == SQLITE_OK;
    }
    }
}

// A cell read once as SQLite's value, then by its type: each column call
// of SQLite's looks the cell up again. The program's connections are used
// from one thread, so the value needs no lock of its own.
QVariant columnValue(sqlite3_stmt* st, int i)
{
    sqlite3_value* v = sqlite3_column_value(st, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QVariant(QString::fromUtf8(text, sqlite3_value_bytes(v)));
    }
    case SQLITE_BLOB: {
        const auto* blob = static_cast<const char*>(sqlite3_value_blob(v));
        return QVariant(QByteArray(blob, sqlite3_value_bytes(v)));
    }
    default:
        return QVariant();
    }
}

// The column names of the statements kept in a cache, made once and shared
// by every row read with them while they stay the same (a statement that
// SQLite prepared again after the schema changed may have others). Dropped
// when the cache finalizes its statements.
struct KeptNames {
    QList<QByteArray> utf8; // as SQLite gives them, to check they still hold
    QSharedPointer<const QStringList> list;
};
QMutex keptNamesLock;
QHash<sqlite3_stmt*, KeptNames> keptNames;

QSharedPointer<const QStringList> freshNames(sqlite3_stmt* st)
{
    const int columns = sqlite3_column_count(st);
    QStringList names;
    names.reserve(columns);
    for (int i = 0; i < columns; ++i)
        names << QString::fromUtf8(sqlite3_column_name(st, i));
    return QSharedPointer<const QStringList>::create(std::move(names));
}

QSharedPointer<const QStringList> cachedNames(sqlite3_stmt* st)
{
    const int columns = sqlite3_column_count(st);
    QMutexLocker locked(&keptNamesLock);
    KeptNames& known = keptNames[st];
    bool same = known.list && known.utf8.size() == columns;
    for (int i = 0; same && i < columns; ++i)
        same = qstrcmp(known.utf8.at(i), sqlite3_column_name(st, i)) == 0;
    if (!same) {
        known.utf8.clear();
        for (int i = 0; i < columns; ++i)
            known.utf8.append(QByteArray(sqlite3_column_name(st, i)));
        known.list = freshNames(st);
    }
    return known.list;
}

void forgetNames(sqlite3_stmt* st)
{
    QMutexLocker locked(&keptNamesLock);
    keptNames.remove(st);
}

// The last text read of each column of the last few statements streamed on
// this thread, given again while the next rows hold the same bytes there:
// the rows of a long read share their repeated texts (a day, a name, a
// kind) instead of each making a copy. The bytes are always compared, so a
// slot of a statement that is gone only misses. A column whose texts seldom
// repeat (a name on each row) is read plainly, and tried again now and then.
struct LastText {
    QByteArray utf8;
    QString text;
    bool set = false;
    int hits = 0;
    int misses = 0;
    int skipped = 0;
    bool worthIt() const { return misses < 32 || hits * 4 >= misses; }
};
struct StatementTexts {
    sqlite3_stmt* st = nullptr;
    quint64 used = 0;
    std::vector<LastText> columns;
};

QString sharedText(sqlite3_stmt* st, int column, const char* bytes, int size)
{
    if (column < 0)
        return QString::fromUtf8(bytes, size);
    thread_local std::array<StatementTexts, 4> slots;
    thread_local quint64 clock = 0;
    StatementTexts* slot = &slots[0];
    for (StatementTexts& s : slots) {
        if (s.st == st) {
            slot = &s;
            break;
        }
        if (s.used < slot->used)
            slot = &s;
    }
    if (slot->st != st) {
        slot->st = st;
        slot->columns.clear();
    }
    slot->used = ++clock;
    if (size_t(column) >= slot->columns.size())
        slot->columns.resize(size_t(column) + 1);
    LastText& last = slot->columns[size_t(column)];
    const QByteArrayView now(bytes, size);
    if (!last.worthIt() && ++last.skipped % 64 != 0)
        return QString::fromUtf8(now);
    if (last.hits + last.misses >= 1024) {
        last.hits /= 2;
        last.misses /= 2;
    }
    if (last.set && QByteArrayView(last.utf8) == now) {
        ++last.hits;
        return last.text;
    }
    ++last.misses;
    last.utf8.resize(size);
    if (size > 0)
        std::memcpy(last.utf8.data(), bytes, size_t(size));
    last.text = QString::fromUtf8(now);
    last.set = true;
    return last.text;
}

// The connections whose file was found to hold, of all the triggers and
// views, only the program's own, with the one virtual table those triggers
// write (the product search index). The schema stays untrusted on them: a
// statement is prepared with the schema trusted only when SQLite refused
// it for that table alone, and it stays so marked while it lives.
QMutex trustLock;
QHash<sqlite3*, QByteArray> ownVirtualTables;
QSet<sqlite3_stmt*> trustedStatements;

bool refusedForOwnTable(sqlite3* db)
{
    QMutexLocker locked(&trustLock);
    const auto it = ownVirtualTables.constFind(db);
    if (it == ownVirtualTables.constEnd())
        return false;
    return qstrcmp(sqlite3_errmsg(db), QByteArray("unsafe use of virtual table \"" + it.value() + '"')) == 0;
}

bool isTrusted(sqlite3_stmt* st)
{
    QMutexLocker locked(&trustLock);
    return trustedStatements.contains(st);
}

void markTrusted(sqlite3_stmt* st)
{
    QMutexLocker locked(&trustLock);
    trustedStatements.insert(st);
}

void forgetTrust(sqlite3_stmt* st)
{
    QMutexLocker locked(&trustLock);
    trustedStatements.remove(st);
}

// The schema trusted for the length of one prepare or step.
struct TrustedSchema {
    sqlite3* db;
    bool on;
    TrustedSchema(sqlite3* d, bool trust) : db(d), on(trust)
    {
        if (on)
            sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 1, nullptr);
    }
    ~TrustedSchema()
    {
        if (on)
            sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    }
};

int prepareStatement(sqlite3* db, const QByteArray& text, unsigned flags, sqlite3_stmt** st)
{
    int rc = sqlite3_prepare_v3(db, text.constData(), int(text.size()), flags, st, nullptr);
    if (rc != SQLITE_ERROR || !refusedForOwnTable(db))
        return rc;
    sqlite3_finalize(*st);
    *st = nullptr;
    TrustedSchema trust(db, true);
    rc = sqlite3_prepare_v3(db, text.constData(), int(text.size()), flags, st, nullptr);
    if (rc == SQLITE_OK && *st)
        markTrusted(*st);
    return rc;
}

// One step. `trusted` is whether the statement was prepared with the
// schema trusted, read once per run of it. A statement that SQLite prepares
// again at its first step (the schema changed since) and that now meets the
// search index's triggers is stepped again with the schema trusted.
int stepStatement(sqlite3* db, sqlite3_stmt* st, bool& trusted, bool first)
{
    int rc;
    {
        TrustedSchema trust(db, trusted);
        rc = sqlite3_step(st);
    }
    if (rc != SQLITE_ERROR || !first || trusted || !refusedForOwnTable(db))
        return rc;
    sqlite3_reset(st);
    markTrusted(st);
    trusted = true;
    TrustedSchema trust(db, true);
    return sqlite3_step(st);
}

// How often the statements finalized so far were prepared again by SQLite.
std::atomic<qint64> finalizedPreparedAgain{0};

void finalizeStatement(sqlite3_stmt* st)
{
    if (st)
        finalizedPreparedAgain += sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
    forgetTrust(st);
    sqlite3_finalize(st);
}

// Resets a statement on every path out of run().
struct ResetOnExit {
    sqlite3_stmt* st;
    bool finalize;
    ~ResetOnExit()
    {
        if (finalize) {
            finalizeStatement(st);
        } else {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    }
};

} // namespace

StatementCache::~StatementCache()
{
    clear();
}

sqlite3_stmt* StatementCache::take(sqlite3* db, const QString& sql, Failure* error)
{
    // The same characters at the same place are the same text.
    for (const Recent& r : m_recent) {
        if (r.st && r.sql.constData() == sql.constData() && r.sql.size() == sql.size())
            return r.st;
    }
    const auto remember = [this, &sql](sqlite3_stmt* st) {
        Recent& slot = m_recent[m_nextRecent];
        m_nextRecent = (m_nextRecent + 1) % recentSlots;
        slot.sql = sql;
        slot.st = st;
        return st;
    };
    auto it = m_statements.constFind(sql);
    if (it != m_statements.constEnd())
        return remember(it.value());
    if (m_statements.size() >= maxCachedStatements)
        dropIdle();
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (prepareStatement(db, text, SQLITE_PREPARE_PERSISTENT, &st) != SQLITE_OK) {
        *error = errorOf(db, sql);
        finalizeStatement(st);
        return nullptr;
    }
    if (!st) {
        *error = Failure::technical(QStringLiteral("empty statement: ") + sql);
        return nullptr;
    }
    m_statements.insert(sql, st);
    return remember(st);
}

void StatementCache::forgetRecent()
{
    for (Recent& r : m_recent)
        r = Recent{};
    m_nextRecent = 0;
}

void StatementCache::dropIdle()
{
    // A statement an outer read is still stepping stays: finalizing it
    // would pull its rows from under that read.
    forgetRecent();
    for (auto it = m_statements.begin(); it != m_statements.end();) {
        if (sqlite3_stmt_busy(it.value())) {
            ++it;
            continue;
        }
        forgetNames(it.value());
        finalizeStatement(it.value());
        it = m_statements.erase(it);
    }
}

void StatementCache::clear()
{
    forgetRecent();
    for (sqlite3_stmt* st : std::as_const(m_statements)) {
        forgetNames(st);
        finalizeStatement(st);
    }
    m_statements.clear();
}

Failure errorOf(sqlite3* db, const QString& sql)
{
    const int code = sqlite3_extended_errcode(db);
    const QString detail = QStringLiteral("sqlite error %1: %2 [%3]")
                               .arg(code)
                               .arg(QString::fromUtf8(sqlite3_errmsg(db)), sql.simplified().left(300));
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Failure::ofKey(QStringLiteral("dataFileBusy"), detail);
    // A write the file refuses: the file or its folder is read-only (the
    // journal beside the file cannot be made), or the user may not write.
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return Failure::ofKey(QStringLiteral("dataFileReadOnly"), detail);
    case SQLITE_FULL:
        return Failure::ofKey(QStringLiteral("dataFileFull"), detail);
    // A damaged page met by the statement: SQLite gave up on it before
    // writing anything.
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Failure::ofKey(QStringLiteral("dataFileDamaged"), detail);
    default:
        return Failure::technical(detail);
    }
}

bool isReadOnly(sqlite3* db, StatementCache* cache, const QString& sql)
{
    Failure ignored;
    sqlite3_stmt* st = cache->take(db, sql, &ignored);
    return st && sqlite3_stmt_readonly(st);
}

namespace {

// Takes the statement (from the cache, or prepared for this call alone when
// there is no cache or the cached one is still being stepped by an outer
// read) and binds the arguments.
Result<sqlite3_stmt*> prepareBound(sqlite3* db, StatementCache* cache, const QString& sql, const QVariantList& args,
                                   bool& own, const Failure* refuseWrites)
{
    Failure error;
    sqlite3_stmt* st = nullptr;
    own = false;
    if (cache) {
        st = cache->take(db, sql, &error);
        if (!st)
            return error;
    }
    if (!st || sqlite3_stmt_busy(st)) {
        st = nullptr;
        const QByteArray text = sql.toUtf8();
        if (prepareStatement(db, text, 0, &st) != SQLITE_OK) {
            Failure f = errorOf(db, sql);
            finalizeStatement(st);
            return f;
        }
        if (!st)
            return Failure::technical(QStringLiteral("empty statement: ") + sql);
        own = true;
    }
    if (refuseWrites && !sqlite3_stmt_readonly(st)) {
        if (own)
            finalizeStatement(st);
        return *refuseWrites;
    }
    const int expected = sqlite3_bind_parameter_count(st);
    if (expected != args.size()) {
        if (own)
            finalizeStatement(st);
        return Failure::technical(QStringLiteral("statement expects %1 arguments, got %2 [%3]")
                                      .arg(expected)
                                      .arg(args.size())
                                      .arg(sql.simplified().left(300)));
    }
    for (int i = 0; i < args.size(); ++i) {
        if (!bindValue(st, i + 1, args.at(i))) {
            Failure f = errorOf(db, sql);
            if (own)
                finalizeStatement(st);
            else
                sqlite3_clear_bindings(st);
            return f;
        }
    }
    return st;
}

} // namespace

Result<Outcome> run(sqlite3* db, StatementCache* cache, const QString& sql, const QVariantList& args,
                    bool collectRows, const Failure* refuseWrites)
{
    bool own = false;
    auto prepared = prepareBound(db, cache, sql, args, own, refuseWrites);
    if (!prepared)
        return prepared.failure();
    sqlite3_stmt* st = prepared.value();
    ResetOnExit guard{st, own};

    Outcome out;
    const sqlite3_int64 changesBefore = sqlite3_total_changes64(db);
    // The columns are known once the first step has run: a kept statement
    // whose tables changed since it was prepared is prepared again by it
    // (a "SELECT *" then has the new columns).
    int columns = -1;
    QSharedPointer<const QStringList> names;
    bool trusted = isTrusted(st);
    for (bool first = true;; first = false) {
        const int rc = stepStatement(db, st, trusted, first);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            return errorOf(db, sql);
        if (!collectRows)
            continue;
        if (columns < 0) {
            columns = sqlite3_column_count(st);
            names = cache && !own ? cachedNames(st) : freshNames(st);
        }
        QVariantList values;
        values.reserve(columns);
        for (int i = 0; i < columns; ++i)
            values << columnValue(st, i);
        out.rows.append(Row(names, std::move(values)));
    }
    // The rows this statement changed itself, not those its triggers
    // changed: sqlite3_changes() alone would repeat the count of an earlier
    // statement after a SELECT, so it is read only when the statement
    // changed something.
    out.changes = sqlite3_total_changes64(db) != changesBefore ? int(sqlite3_changes64(db)) : 0;
    out.lastInsertId = out.changes > 0 ? sqlite3_last_insert_rowid(db) : 0;
    return out;
}

Cells::Cells(sqlite3_stmt* st) : m_st(st), m_columns(sqlite3_column_count(st)) {}

bool Cells::isNull(int i) const
{
    return sqlite3_column_type(m_st, i) == SQLITE_NULL;
}

bool Cells::isInteger(int i) const
{
    return sqlite3_column_type(m_st, i) == SQLITE_INTEGER;
}

bool Cells::isText(int i) const
{
    return sqlite3_column_type(m_st, i) == SQLITE_TEXT;
}

bool Cells::isNumber(int i) const
{
    const int type = sqlite3_column_type(m_st, i);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

qint64 Cells::integer(int i) const
{
    sqlite3_value* v = sqlite3_column_value(m_st, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return qint64(sqlite3_value_double(v));
    case SQLITE_TEXT:
        return value(i).toLongLong();
    default:
        return 0;
    }
}

double Cells::real(int i) const
{
    sqlite3_value* v = sqlite3_column_value(m_st, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT:
        return value(i).toDouble();
    default:
        return 0;
    }
}

QString Cells::text(int i) const
{
    sqlite3_value* v = sqlite3_column_value(m_st, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
        return QString::number(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return value(i).toString();
    default: {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return sharedText(m_st, i, bytes, sqlite3_value_bytes(v));
    }
    }
}

QByteArrayView Cells::utf8(int i) const
{
    sqlite3_value* v = sqlite3_column_value(m_st, i);
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return t ? QByteArrayView(t, sqlite3_value_bytes(v)) : QByteArrayView();
}

QByteArrayView Cells::bytes(int i) const
{
    sqlite3_value* v = sqlite3_column_value(m_st, i);
    const auto* b = static_cast<const char*>(sqlite3_value_blob(v));
    return b ? QByteArrayView(b, sqlite3_value_bytes(v)) : QByteArrayView();
}

QVariant Cells::value(int i) const
{
    return columnValue(m_st, i);
}

QString Cells::name(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_st, i));
}

const char* Cells::nameUtf8(int i) const
{
    return sqlite3_column_name(m_st, i);
}

Status stream(sqlite3* db, StatementCache* cache, const QString& sql, const QVariantList& args,
              const std::function<bool(const Cells&)>& each, const Failure* refuseWrites)
{
    bool own = false;
    auto prepared = prepareBound(db, cache, sql, args, own, refuseWrites);
    if (!prepared)
        return prepared.failure();
    sqlite3_stmt* st = prepared.value();
    ResetOnExit guard{st, own};
    // Made after the first step, which prepares a kept statement again when
    // its tables changed: the cells then count the columns it has now.
    bool trusted = isTrusted(st);
    int rc = stepStatement(db, st, trusted, true);
    if (rc == SQLITE_DONE)
        return {};
    if (rc != SQLITE_ROW)
        return errorOf(db, sql);
    const Cells cells(st);
    for (;;) {
        if (!each(cells))
            return {};
        rc = stepStatement(db, st, trusted, false);
        if (rc == SQLITE_DONE)
            return {};
        if (rc != SQLITE_ROW)
            return errorOf(db, sql);
    }
}

void trustOwnVirtualTable(sqlite3* db, const QByteArray& table)
{
    QMutexLocker locked(&trustLock);
    ownVirtualTables.insert(db, table);
}

bool trustSchemaForOwnWork(sqlite3* db, StatementCache* cache, bool trust)
{
    {
        QMutexLocker locked(&trustLock);
        if (!ownVirtualTables.contains(db))
            return false;
    }
    cache->dropIdle();
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, trust ? 1 : 0, nullptr);
    return true;
}

qint64 preparedAgain(sqlite3* db)
{
    qint64 n = finalizedPreparedAgain;
    for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st))
        n += sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
    return n;
}

void forgetConnection(sqlite3* db)
{
    QMutexLocker locked(&trustLock);
    ownVirtualTables.remove(db);
}

Status runScript(sqlite3* db, const QString& sql)
{
    char* message = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_exec(db, text.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString detail = QString::fromUtf8(message ? message : "script failed");
        sqlite3_free(message);
        const int code = sqlite3_extended_errcode(db) & 0xff;
        if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
            return Failure::ofKey(QStringLiteral("dataFileDamaged"), detail);
        return Failure::technical(detail);
    }
    return {};
}

Result<QStringList> columnsOf(sqlite3* db, const QString& table)
{
    auto r = run(db, nullptr, QStringLiteral("PRAGMA table_info(") + quoted(table) + QLatin1Char(')'), {});
    if (!r)
        return r.failure();
    QStringList names;
    for (const Row& row : r.value().rows)
        names << row.text(QStringLiteral("name"));
    return names;
}

QString quoted(const QString& identifier)
{
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace sqliteraw
