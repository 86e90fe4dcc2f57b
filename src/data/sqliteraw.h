#pragma once

// Statements on a raw SQLite handle. Used inside the data layer only: by
// SqlDb for every statement and by the open's creation and upgrade steps,
// which run before the connection is handed out.

#include "base/result.h"
#include "data/row.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QVariantList>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace sqliteraw {

struct Outcome {
    Rows rows;
    qint64 lastInsertId = 0;
    int changes = 0;
};

// Prepared statements kept per connection, keyed by their text.
class StatementCache {
public:
    ~StatementCache();
    sqlite3_stmt* take(sqlite3* db, const QString& sql, Failure* error);
    // Finalizes every statement (the connection closes).
    void clear();
    // Finalizes the statements no read is stepping.
    void dropIdle();

private:
    void forgetRecent();

    QHash<QString, sqlite3_stmt*> m_statements;
    // The last texts taken, each kept with its statement: a text that is
    // the very same characters in memory as one of these (a statement text
    // made once and used again, as every frequent statement is) is found
    // without hashing it. The copy kept here holds those characters, so
    // they can be neither freed nor changed while the slot lives.
    struct Recent {
        QString sql;
        sqlite3_stmt* st = nullptr;
    };
    static constexpr int recentSlots = 8;
    Recent m_recent[recentSlots];
    int m_nextRecent = 0;
};

// True when the statement (prepared through the cache) only reads.
bool isReadOnly(sqlite3* db, StatementCache* cache, const QString& sql);

// Runs one statement with bound arguments. `collectRows` off skips building
// rows for statements whose rows nobody reads. With `refuseWrites`, a
// statement that would write is not run: that failure comes back.
Result<Outcome> run(sqlite3* db, StatementCache* cache, const QString& sql, const QVariantList& args,
                    bool collectRows = true, const Failure* refuseWrites = nullptr);

// The current row of a streamed read, read by column index. Valid only
// inside the callback that receives it: texts and blobs are copied out by
// the typed reads.
class Cells {
public:
    explicit Cells(sqlite3_stmt* st);
    int count() const { return m_columns; }
    bool isNull(int i) const;
    // True when the cell holds an integer (as SQLite stores it, no text).
    bool isInteger(int i) const;
    // True when the cell holds a text.
    bool isText(int i) const;
    // True when the cell holds an integer or a real.
    bool isNumber(int i) const;
    // A null reads as 0 or the empty text, as Row's typed reads do.
    qint64 integer(int i) const;
    double real(int i) const;
    QString text(int i) const;
    // The text as SQLite holds it, UTF-8, without a copy: valid until the
    // next read of the row.
    QByteArrayView utf8(int i) const;
    // The bytes of a blob (or of a text) as SQLite holds them, without a
    // copy: valid until the next read of the row.
    QByteArrayView bytes(int i) const;
    QVariant value(int i) const;
    QString name(int i) const;
    // The column's name as SQLite gives it, UTF-8.
    const char* nameUtf8(int i) const;

private:
    sqlite3_stmt* m_st;
    int m_columns;
};

// Runs one read and hands each row to `each` as it comes; `each` returns
// false to stop early. No row is gathered. `refuseWrites` as for run.
Status stream(sqlite3* db, StatementCache* cache, const QString& sql, const QVariantList& args,
              const std::function<bool(const Cells&)>& each, const Failure* refuseWrites = nullptr);

// The file of this connection holds, of triggers and views, only the
// program's own, and they write the virtual table `table` (a name from the
// program, never from the file). The schema stays untrusted; a statement
// SQLite refuses for the use of that table alone from those triggers is
// prepared again, and stepped, with the schema trusted.
void trustOwnVirtualTable(sqlite3* db, const QByteArray& table);
// Trusts the schema of the connection, or stops trusting it, for a stretch
// of the program's own statements: only on a connection of
// trustOwnVirtualTable, whose triggers are the program's own (false
// elsewhere, and nothing changes). The statements of `cache` no read is
// stepping go first, at either end: a change of the setting makes SQLite
// prepare every statement of the connection again, and none prepared on
// one side is stepped on the other.
bool trustSchemaForOwnWork(sqlite3* db, StatementCache* cache, bool trust);
// How often SQLite has prepared statements again (their tables or the
// connection's settings changed since they were prepared): those of `db`
// alive now and every statement this layer has finalized.
qint64 preparedAgain(sqlite3* db);
// The connection closes: what was kept of it goes.
void forgetConnection(sqlite3* db);

// Runs a text of several statements without arguments.
Status runScript(sqlite3* db, const QString& sql);

Failure errorOf(sqlite3* db, const QString& sql);

// Column names of a table, in declared order.
Result<QStringList> columnsOf(sqlite3* db, const QString& table);

// A name as a quoted SQL identifier (for names read from the file's own
// catalogue, which cannot be bound).
QString quoted(const QString& identifier);

} // namespace sqliteraw
