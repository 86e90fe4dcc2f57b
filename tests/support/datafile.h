#pragma once

#include "data/sqldb.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <utility>

struct sqlite3;

namespace support {

// A new data file with the whole schema (and the users tables) in `dir`,
// bound as the data file of the process. Each call closes the connections of
// earlier files, so tests never share state.
QString freshDataFile(const QTemporaryDir& dir, const QString& name = QStringLiteral("shop.BELVOQ"));

// Runs one statement that must succeed; fails the test otherwise.
Rows query(const QString& sql, const QVariantList& args = {});
qint64 scalarInt(const QString& sql, const QVariantList& args = {});
double scalarReal(const QString& sql, const QVariantList& args = {});

// The rows of a statement as "a|b|c" lines, reals through their decimal
// text, none as "null".
QStringList rowLines(const QString& sql, const QVariantList& args = {});

// The plan SQLite makes for a statement: the detail of each of its steps,
// one a line.
QString queryPlan(const QString& sql, const QVariantList& args = {});

// The rows of several tables, one "name: a|b|c" line per row, each table
// read by its statement, so that a test shows that nothing changed.
QString tablesText(const QList<std::pair<const char*, const char*>>& tables);

// Another workstation in the middle of a write: while it lives it holds
// the bound data file whole (BEGIN EXCLUSIVE on a connection of its own),
// and this process waits at most `waitMs` for a lock.
class FileHeldElsewhere {
public:
    explicit FileHeldElsewhere(int waitMs);
    ~FileHeldElsewhere();
    FileHeldElsewhere(const FileHeldElsewhere&) = delete;
    FileHeldElsewhere& operator=(const FileHeldElsewhere&) = delete;

    bool held() const { return m_held; }

private:
    sqlite3* m_other = nullptr;
    bool m_held = false;
};

} // namespace support
