#pragma once

#include "base/result.h"

#include <QString>
#include <QtGlobal>

class SqlDb;

// Failed logins counted by the typed name in the data file, so that every
// workstation sees the same count. After `freeFailures` failures in a row
// each further attempt for that name waits: 30 s after the fifth, doubling
// with each failure, at most 5 minutes. A success clears the count. Names
// are kept as their SHA-256 only, known names and unknown ones alike.
namespace account {

inline constexpr int freeFailures = 5;

// The wait after `failures` failures in a row, in seconds.
int delayAfter(int failures);

// Seconds to wait before `username` may be tried again at `now` (seconds
// since the epoch), 0 when it may be tried now. The wait never lasts longer
// than its length on the clock of the workstation that asks: a failure
// stamped later than `now` (by a clock ahead) is taken, and kept, as made
// at `now`.
int secondsToWait(SqlDb& db, const QString& username, qint64 now);

// Whether `username` has failed `freeFailures` times in a row or more: it
// waits now, or will from its next failure on.
bool isHeld(SqlDb& db, const QString& username);

// An administrator lifts the hold of `username`: its failures are
// forgotten. Refused, with a message, to anyone but a logged-in
// administrator as the data file holds the user now.
Status liftHold(SqlDb& db, const QString& username);

// Counts one more failure of `username` at `now` (a relative update, so two
// workstations failing at once both count). Gives the wait it now imposes.
Result<int> countFailure(SqlDb& db, const QString& username, qint64 now);

// Forgets the failures of `username` after a login.
void clearFailures(SqlDb& db, const QString& username);

} // namespace account
