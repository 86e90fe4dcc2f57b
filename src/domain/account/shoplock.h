#pragma once

#include "base/result.h"

class SqlDb;

// The shop's login lock: whether the shop works with logins. It is kept in
// the data file, for every workstation at once; no workstation's preference
// changes it. While it is on (and the file holds users), nothing guarded
// opens until someone logs in.
namespace account {

// On when the file says so, when it says nothing and when it cannot be read.
bool loginLock(SqlDb& db);

// Only a logged-in administrator, as the data file holds the user now, may
// change it; anyone else is refused with a message.
Status setLoginLock(SqlDb& db, bool on);

// True at each login card of a workstation whose lock preference of older
// versions (`isl`) was off, on a file with users whose lock is on: that
// workstation worked without logins and now meets the card, which says
// why, until an administrator has logged in after it (endLockMovedNotice).
// The old preference opens nothing any more; it stays only as the mark of
// the notice, and goes silently whenever the card has nothing to say.
bool lockMovedNotice(SqlDb& db);

// An administrator logged in at a card: the notice is not told again on
// this workstation.
void endLockMovedNotice();

} // namespace account
