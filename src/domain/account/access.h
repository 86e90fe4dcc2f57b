#pragma once

#include "base/result.h"

#include <QString>
#include <QtGlobal>

#include <optional>

class SqlDb;

// The permission test that every guarded action runs before it acts. It
// reads the data file each time: whether the file holds users, the shop's
// login lock, and the logged-in user's row and right as they stand now, so a
// user deleted or demoted on another workstation loses the rights at once.
namespace account {

enum class Guard {
    // Passes when the shop's lock is off, the user is an administrator or the
    // action's right is on.
    Standard,
    // Reserved to a logged-in administrator whenever the file holds users,
    // whatever the lock.
    AdminOnly,
    // As Standard, except that the lock being off lets a logged-in user
    // through only with the right: for actions guarded whatever the lock.
    WithoutLock,
};

// What the test looks at, as the data file holds it now.
struct Access {
    // The data file has at least one user. A file without users works
    // without a login: nobody could log in.
    bool usersExist = true;
    bool lock = true;          // the shop's login lock (`loginsetting`)
    qint64 iduser = 0;         // the logged-in user, 0 for nobody
    bool userFound = false;    // the logged-in user's row is still there
    int typeuser = 0;          // the row's type: 1 administrator
    bool right = false;        // the row's permission column of the action
};

bool passes(const Access& access, Guard guard);

// Reads what the test looks at in one statement: `column` is one of the
// permission columns of `salhyat` (none for AdminOnly). Anything that cannot
// be read counts as refusing: users present, lock on, no right.
Access readAccess(SqlDb& db, qint64 iduser, const QString& column);

// The column of `salhyat` that loads the process-wide flag `flag`
// (pos::salison...), empty for anything else.
QString columnOf(const bool* flag);

// The test of the logged-in user for the right whose process-wide flag is
// `flag` (pass the flag itself, pos::salison..., not a copy: the test reads
// the flag's column in the data file, never the copy taken at login). A
// logged-in user whose row is gone is logged out (userGone() then tells).
bool allowed(const bool& flag, Guard guard = Guard::Standard);
bool allowed(bool&&, Guard = Guard::Standard) = delete;
bool allowedForAdmin();
bool allowedForAdminOn(SqlDb& db);
bool allowedOn(SqlDb& db, const bool* flag, Guard guard);

// True once, after a test found the logged-in user's row gone and logged the
// user out; the screen that asked shows why.
bool takeUserGone();

// Set, once, when the last test refused because another workstation held the
// data file past the wait: the refusal to show in place of "no access".
std::optional<Failure> takeBusyRefusal();

// True when `artists` holds at least one row, and when it cannot be read;
// false when it is empty or the file has no such table yet.
bool anyUser(SqlDb& db);

} // namespace account
