#pragma once

#include "base/result.h"

#include <QHash>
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

// What one workstation has seen of the failed logins, on its own clock: for
// each name, the count and stamp of the shared row it last read and when it
// first read them. A hold runs from the moment the asking workstation first
// learns of the failure that set it, never from another clock's stamp, so a
// clock ahead or behind neither lengthens nor shortens it here. Kept for the
// run of the program: a start anew sees every hold from its first look.
class FailureSightings {
public:
    // When this workstation first saw `failures` with `stamp` for the name
    // of `key`; `now` when it had not (or saw it at a later time of a
    // clock since set back).
    qint64 seenAt(const QString& key, qint64 failures, qint64 stamp, qint64 now);
    void forget(const QString& key);

private:
    struct Sighting {
        qint64 failures = 0;
        qint64 stamp = 0;
        qint64 seenAt = 0;
    };
    QHash<QString, Sighting> m_seen;
};

// The sightings of the workstation the program runs on.
FailureSightings& thisWorkstation();

// Seconds to wait before `username` may be tried again at `now` (seconds
// since the epoch, on the asking workstation's clock), 0 when it may be
// tried now: the wait of the failures counted on every workstation, run on
// this clock from when it first saw them. Writes nothing to the shared row.
int secondsToWait(SqlDb& db, const QString& username, qint64 now, FailureSightings& seen = thisWorkstation());

// Whether `username` has failed `freeFailures` times in a row or more: it
// waits now, or will from its next failure on.
bool isHeld(SqlDb& db, const QString& username);

// An administrator lifts the hold of `username`: its failures are
// forgotten. Refused, with a message, to anyone but a logged-in
// administrator as the data file holds the user now.
Status liftHold(SqlDb& db, const QString& username);

// Counts one more failure of `username` at `now` (a relative update, so two
// workstations failing at once both count). The row's stamp is the latest
// any clock gave: a clock behind never moves it back. Gives the wait it now
// imposes.
Result<int> countFailure(SqlDb& db, const QString& username, qint64 now, FailureSightings& seen = thisWorkstation());

// Forgets the failures of `username` after a login.
void clearFailures(SqlDb& db, const QString& username);

} // namespace account
