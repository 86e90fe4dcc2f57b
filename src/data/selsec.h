#pragma once

#include "base/result.h"

#include <QString>
#include <QStringList>

class SqlDb;

// The users tables of the data file: `artists` (users) and `salhyat` (one
// permission row per user).
namespace selsec {

// The 48 flag columns of `salhyat`, in declared order.
const QStringList& permissionColumns();

// Creates `artists` and `salhyat` when they are missing. Creates no user.
Status createUserTables(SqlDb& db);

// Creates the table of remembered logins when it is missing: one row per
// workstation that remembers its user, holding the SHA-256 of the token that
// workstation keeps in its preferences.
Status createRememberTable(SqlDb& db);

// The users file of older versions of the program: "testDB.sqlite" in the
// folder Belvoqpos/data of the user's documents folder.
QString oldUsersFilePath();

struct MoveReport {
    int users = 0;            // users moved into the data file
    int permissionRows = 0;   // permission rows moved with them
    int orphanRows = 0;       // permission rows of no moved user, left out
};

// Makes sure the users tables exist, then moves the users and permissions of
// the old users file into the data file once. Each moved user gets a new id
// and keeps its own permission row: the row's old id is mapped to the new
// one. The copy lands whole in one transaction of the data file, and only
// then are the old tables dropped, so a later start moves nothing. A missing
// old file is created empty when its folder exists (nothing to move).
Result<MoveReport> conart(SqlDb& db, const QString& oldFilePath = oldUsersFilePath());

} // namespace selsec
