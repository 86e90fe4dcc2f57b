#pragma once

#include "base/result.h"

#include <QString>

class SqlDb;

namespace startup {

// How many of the file's tables, indexes and triggers are named `name` or
// begin with `name` and an underscore: the program's own objects of one
// kind (a table, its index and its triggers) are named so, and a count
// short of what the program makes tells that the file lost one.
Result<qint64> objectsNamed(SqlDb& db, const QString& name);

} // namespace startup
