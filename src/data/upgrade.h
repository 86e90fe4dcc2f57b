#pragma once

#include "base/result.h"

struct sqlite3;

// The schema version step of a file stored at an older version (1 or 2).
namespace upgrade {

// Rebuilds `iadadat` without the old column `Lang`. Runs inside the open's
// exclusive transaction, itself inside a savepoint: a failure rolls the file
// back to where the step started, so the settings table is never lost.
Status onUpgrade(sqlite3* db, int storedVersion, int newVersion);

} // namespace upgrade
