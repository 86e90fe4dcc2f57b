#pragma once

#include "base/result.h"

#include <QString>
#include <QStringList>

class SqlDb;

namespace startup {

// How many of the file's tables, indexes and triggers are named `name` or
// begin with `name` and an underscore: the program's own objects of one
// kind (a table, its index and its triggers) are named so, and a count
// short of what the program makes tells that the file lost one.
Result<qint64> objectsNamed(SqlDb& db, const QString& name);

// True when the file holds as many objects named `name` as `statements`
// make: only then are the table's rows kept true by its triggers.
Result<bool> allObjectsPresent(SqlDb& db, const QString& name, const QStringList& statements);

// In one transaction: when any object named `name` is missing (a new file,
// or a table made again), runs every one of `statements` (each "IF NOT
// EXISTS", the table first) and empties the table, whose rows may have
// missed changes, then runs `fill`, when there is one, to write them anew.
Status makeOwnObjects(SqlDb& db, const QString& name, const QStringList& statements, const QString& fill = {});

} // namespace startup
