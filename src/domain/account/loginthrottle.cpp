/*
 * Makes a login name wait after repeated wrong answers. The counts live in `loginfailures`, shared
 * through the data file, while the waiting time runs on this workstation's clock from the moment
 * it saw the count change. countFailure raises the count and starts the wait, secondsToWait tells
 * what is left of it, and clearFailures or liftHold ends it by deleting the row.
 */
#include "domain/account/loginthrottle.h"

#include "data/selsec.h"
#include "data/sqldb.h"
#include "domain/account/access.h"

#include <QCryptographicHash>
#include <QDebug>

#include <algorithm>

namespace account {
namespace {

constexpr int firstDelaySeconds = 30;
constexpr int longestDelaySeconds = 300;

// The name is hashed exactly as typed, so "Shop" and "shop" are counted apart.
QString keyOf(const QString& username)
{
    return QString::fromLatin1(QCryptographicHash::hash(username.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

int delayAfter(int failures)
{
    if (failures < freeFailures)
        return 0;
    // Each failure from freeFailures on doubles the wait: 30, 60, 120, 240, then 300, since 480 is
    // cut to the longest delay. The limit of 10 doublings keeps the shift within an int however
    // high the count goes.
    const int doublings = std::min(failures - freeFailures, 10);
    return std::min(firstDelaySeconds << doublings, longestDelaySeconds);
}

qint64 FailureSightings::seenAt(const QString& key, qint64 failures, qint64 stamp, qint64 now)
{
    Sighting& s = m_seen[key];
    // An unchanged row keeps its first sighting, so asking again does not prolong the wait. A new
    // count or stamp starts it afresh, and so does a sighting later than `now`, which means the
    // clock was set back. The stamp is only compared, never used as a time, because another
    // workstation's clock may have written it.
    if (s.failures != failures || s.stamp != stamp || s.seenAt > now)
        s = {failures, stamp, now};
    return s.seenAt;
}

void FailureSightings::forget(const QString& key)
{
    m_seen.remove(key);
}

FailureSightings& thisWorkstation()
{
    // Lives as long as the process: after a restart, the first look at a row that is still there
    // starts its wait from the full delay.
    static FailureSightings seen;
    return seen;
}

int secondsToWait(SqlDb& db, const QString& username, qint64 now, FailureSightings& seen)
{
    const QString key = keyOf(username);
    auto rows = db.readData(QStringLiteral("SELECT failures, lastfail FROM loginfailures WHERE namekey = ?"), {key});
    if (!rows) {
        qWarning() << "failed logins:" << rows.failure().detail;
        return 0;
    }
    if (rows.value().isEmpty()) {
        // The row may have been deleted from another workstation; the old sighting goes too, so
        // that it cannot match a later row.
        seen.forget(key);
        return 0;
    }
    const Row& r = rows.value().first();
    const qint64 failures = r.integer(QStringLiteral("failures"));
    const qint64 since = seen.seenAt(key, failures, r.integer(QStringLiteral("lastfail")), now);
    const int delay = delayAfter(int(failures));
    // With a delay of 60 first seen at 1000, asking at 1045 gives 15 and asking at 1100 gives 0
    // instead of -40.
    return int(std::clamp<qint64>(since + delay - now, 0, delay));
}

bool isHeld(SqlDb& db, const QString& username)
{
    auto rows = db.readData(QStringLiteral("SELECT failures FROM loginfailures WHERE namekey = ?"), {keyOf(username)});
    // Looks at the count alone, so a name stays held after its delay has run out, until its row is
    // deleted.
    return rows.ok() && !rows.value().isEmpty()
           && rows.value().first().integer(QStringLiteral("failures")) >= freeFailures;
}

Status liftHold(SqlDb& db, const QString& username)
{
    if (!allowedForAdminOn(db))
        return Failure::ofKey(QStringLiteral("rightsLiftAdminOnly"));
    thisWorkstation().forget(keyOf(username));
    auto n = db.deleteData(QStringLiteral("DELETE FROM loginfailures WHERE namekey = ?"), {keyOf(username)});
    if (!n)
        return n.failure();
    return {};
}

Result<int> countFailure(SqlDb& db, const QString& username, qint64 now, FailureSightings& seen)
{
    if (Status s = selsec::createLoginTables(db); !s)
        return s.failure();
    const QString key = keyOf(username);
    // Raising the count and reading it back share one transaction, so the row read includes this
    // failure. The max() keeps the stamp from going backwards when a workstation with a slower
    // clock writes.
    auto rows = db.transaction([&](Tx& tx) {
        tx.db()
            .execute(QStringLiteral("INSERT INTO loginfailures (namekey, failures, lastfail) VALUES (?, 1, ?) "
                                    "ON CONFLICT (namekey) DO UPDATE SET failures = failures + 1, "
                                    "lastfail = max(lastfail, excluded.lastfail)"),
                     {key, now})
            .value();
        return tx.db()
            .readData(QStringLiteral("SELECT failures, lastfail FROM loginfailures WHERE namekey = ?"), {key})
            .value();
    });
    if (!rows)
        return rows.failure();
    if (rows.value().isEmpty())
        return 0;
    const Row& r = rows.value().first();
    // This workstation saw its own failure as it made it.
    seen.forget(key);
    // Noting the sighting here starts the wait at the failure itself, not at the next call of
    // secondsToWait.
    seen.seenAt(key, r.integer(QStringLiteral("failures")), r.integer(QStringLiteral("lastfail")), now);
    return delayAfter(int(r.integer(QStringLiteral("failures"))));
}

void clearFailures(SqlDb& db, const QString& username)
{
    thisWorkstation().forget(keyOf(username));
    auto n = db.deleteData(QStringLiteral("DELETE FROM loginfailures WHERE namekey = ?"), {keyOf(username)});
    if (!n)
        qWarning() << "failed logins:" << n.failure().detail;
}

} // namespace account
