#pragma once

#include "base/result.h"

#include <QStringList>

class SqlDb;

// The users tables of the data file: `artists` (users) and `salhyat` (one
// permission row per user).
namespace selsec {

// The 48 flag columns of `salhyat`, in declared order.
const QStringList& permissionColumns();

// Creates `artists` and `salhyat` when they are missing. Creates no user.
Status createUserTables(SqlDb& db);

} // namespace selsec
