#pragma once

// Statements on a raw SQLite handle. Used inside the data layer only: by
// SqlDb for every statement and by the open's creation and upgrade steps,
// which run before the connection is handed out.

#include "base/result.h"
#include "data/row.h"

#include <QHash>
#include <QString>
#include <QVariantList>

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
    void clear();

private:
    QHash<QString, sqlite3_stmt*> m_statements;
};

// True when the statement (prepared through the cache) only reads.
bool isReadOnly(sqlite3* db, StatementCache* cache, const QString& sql);

// Runs one statement with bound arguments. `collectRows` off skips building
// rows for statements whose rows nobody reads.
Result<Outcome> run(sqlite3* db, StatementCache* cache, const QString& sql, const QVariantList& args,
                    bool collectRows = true);

// Runs a text of several statements without arguments.
Status runScript(sqlite3* db, const QString& sql);

Failure errorOf(sqlite3* db, const QString& sql);

// Column names of a table, in declared order.
Result<QStringList> columnsOf(sqlite3* db, const QString& table);

// A name as a quoted SQL identifier (for names read from the file's own
// catalogue, which cannot be bound).
QString quoted(const QString& identifier);

} // namespace sqliteraw
