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

} // namespace account
