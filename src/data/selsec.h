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
// The index of the permission rows on their user, one of the program's own
// objects (startup/ownobjects.h).
const QString& userRightsIndex();

// Makes the users table of a file of older versions give ids only once, as
// a new file's does: the next user made never gets the id of one deleted,
// which a login open on another workstation may still hold. No id given
// before, nor one any table still names (a permission row, a remembered
// login, the seller of an invoice), is given again: once, the counter is
// raised above them all, on a table that gave ids once already too.
// Everything of the users stays.
Status giveUserIdsOnce(SqlDb& db);

// Creates the table of remembered logins when it is missing: one row per
// workstation that remembers its user, holding the SHA-256 of the token that
// workstation keeps in its preferences.
Status createRememberTable(SqlDb& db);

// The users file of older versions of the program: "testDB.sqlite" in the
// folder Belvoqpos/data of the user's documents folder.
QString oldUsersFilePath();

// Creates the users tables, the remembered logins, the shop's login lock
// (`loginsetting`: no row means the lock is on), who signed the online
// account in (`hostedsigner`) and the failed logins by name
// (`loginfailures`), each when missing, in one transaction.
Status createLoginTables(SqlDb& db);

struct MoveReport {
    int users = 0;            // users moved into the data file
    int permissionRows = 0;   // permission rows moved with them
    int orphanRows = 0;       // permission rows of no moved user, left out
    int alreadyThere = 0;     // users whose login name the data file holds, left out
    QStringList names;        // display names of the moved users, as stored (enciphered)
};

enum class MoveWhen {
    // At start: only into a data file that has no user at all.
    OnlyWithoutUsers,
    // An administrator asked on the users page: into a file with users too.
    AdministratorAsked,
};

// Moves the users and permissions of the old users file into the data file
// (whose login tables the start made, createLoginTables), in one transaction of the data
// file. Each moved user gets a new id and keeps its own permission row: the
// row's old id is mapped to the new one, and a row of no moved user is left
// out. A user whose login name the data file holds already is left out, so
// a second move adds nobody twice. The old file is opened read-only and never
// created or changed; a missing one moves nothing. At start the move happens
// only while the data file has no user (checked again inside the
// transaction, against another workstation starting at the same time).
Result<MoveReport> conart(SqlDb& db, const QString& oldFilePath = oldUsersFilePath(),
                          MoveWhen when = MoveWhen::OnlyWithoutUsers);

} // namespace selsec
