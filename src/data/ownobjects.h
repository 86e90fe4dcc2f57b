#pragma once

#include "base/result.h"

#include <QList>
#include <QString>
#include <QStringList>

class SqlDb;
struct sqlite3;

namespace startup {

// One family of the program's own objects in a data file: a kept table
// and the indexes and triggers that keep its rows true, or an index of the
// start's alone. Each statement is "CREATE ... IF NOT EXISTS", the table's
// first. The program knows its objects by name, type and, for an index or
// a trigger, the table it is on: one whose text in the file is not today's
// is made again from these statements, whatever made it (an earlier
// version, another tool).
struct OwnObjects {
    // The kept table; empty for an index alone.
    QString table;
    QStringList statements;
    // Writes the kept rows anew once the table is emptied; empty when the
    // rows are written as they are asked for.
    QString fill;
    // False for a table its fill reads again whole without being emptied
    // first (the product search index).
    bool emptiedFirst = true;
    // The fill only adds what is missing and runs at every start (the
    // names version's one row).
    bool filledAtEveryStart = false;
};

// Every family the program puts in a data file, in the order they are
// made: the product search index and the names version, the kept tables,
// then the start's indexes.
const QList<OwnObjects>& ownObjects();

// The text SQLite keeps in the file's catalogue for an object made by
// `statement`: the statement without its "IF NOT EXISTS".
QString storedText(const QString& statement);
// The name of the object `statement` makes, and its type as the catalogue
// names it ("table", "index", "trigger", "view").
QString objectName(const QString& statement);
QString objectType(const QString& statement);

// What an object of a file's catalogue is to the program, by its type,
// name and table as the catalogue names them (`type`, `name`, `tbl_name`).
enum class Standing {
    Own,     // one of the program's objects, whatever its text
    Foreign, // of one of the program's names with another type or table
    Other,   // of a name the program does not give
};
Standing standingOf(const QString& type, const QString& name, const QString& table);

// True when the file holds every object of `objects`: only then are the
// table's rows kept true by its triggers.
Result<bool> allObjectsPresent(SqlDb& db, const OwnObjects& objects);

// In one transaction: each object of `objects` whose text in the file is
// not today's is dropped, and each one missing made (a new file, or a
// watched table made again); when any was made, the table, whose rows may
// have missed changes, is emptied and written anew by its fill. An object
// whose table or column a start-time repair has not made yet (read from
// the file's schema) is left for the start that makes it, and so is the
// fill. The open's remake makes its families the same way.
Status makeOwnObjects(SqlDb& db, const OwnObjects& objects);

// The family of the statement given, made as makeOwnObjects says: for the
// code that makes a table of the program and, beside it, an object of the
// program on it.
Status makeOwnObjectsOf(SqlDb& db, const QString& statement);

// The start's step for every family with a kept table, in their order:
// each made as makeOwnObjects says, a failed one not keeping the next back
// (the first failure is given). A family added to ownObjects() is made by
// it without a step of its own.
Status createOwnObjects(SqlDb& db);

// The start's step for the families of an index alone, in one
// transaction, each made as makeOwnObjects says.
Status createOwnIndexes(SqlDb& db);

// True when the file holds one of the program's objects with a text that
// is not today's (read on a connection just opened). An object of one of
// the program's names that is not the program's fails with
// `dataFileForeignObjects`.
Result<bool> anyOwnObjectChanged(sqlite3* db);

// At the open, before any statement writes or runs a trigger: in one
// transaction, each object of the program's name whose text is not
// today's is dropped and made again, and the kept table of its family
// emptied and filled again. A family whose table or column is still to
// come from a start-time repair is left for the start to make whole.
Status remakeChangedOwnObjects(sqlite3* db);

} // namespace startup
