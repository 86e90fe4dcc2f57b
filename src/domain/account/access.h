#pragma once

#include <QtGlobal>

class SqlDb;

// The permission test that every guarded action runs before it acts.
namespace account {

enum class Guard {
    // Passes when the lock is off, the user is an administrator or the
    // action's flag is on.
    Standard,
    // Reserved to administrators: as Standard without the flag.
    AdminOnly,
    // As Standard, except that the lock being off lets nothing pass: for
    // actions guarded whatever the workstation's lock.
    WithoutLock,
};

// What the test looks at.
struct Access {
    bool islock = false;
    qint64 iduser = 0;
    int typeuser = 0;
    // The data file has at least one user. While nobody is logged in, the
    // lock refuses every guarded action unless there is nobody who could log
    // in; a data file without users stays open to its first set-up.
    bool usersExist = false;
};

bool passes(const Access& access, Guard guard, bool flag = false);

// The test with the process-wide login state; asks the data file whether
// users exist only while nobody is logged in.
bool allowed(bool flag, Guard guard = Guard::Standard);
bool allowedForAdmin();

// The test as the users and settings pages run it before they show or change
// anything: the lock as this workstation stores it now, not the copy the home
// screen took at its start, so a lock switched on holds at once; and the
// logged-in user's type as the data file holds it now, so a user deleted or
// never an administrator cannot keep acting as one.
bool allowedNow(SqlDb& db, bool flag, Guard guard);

// True when `artists` holds at least one row, and when it cannot be read;
// false when it is empty or the file has no such table yet.
bool anyUser(SqlDb& db);

} // namespace account
