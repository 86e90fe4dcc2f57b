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

QString keyOf(const QString& username)
{
    return QString::fromLatin1(QCryptographicHash::hash(username.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

int delayAfter(int failures)
{
    if (failures < freeFailures)
        return 0;
    const int doublings = std::min(failures - freeFailures, 10);
    return std::min(firstDelaySeconds << doublings, longestDelaySeconds);
}

int secondsToWait(SqlDb& db, const QString& username, qint64 now)
{
    auto rows = db.readData(QStringLiteral("SELECT failures, lastfail FROM loginfailures WHERE namekey = ?"),
                            {keyOf(username)});
    if (!rows) {
        qWarning() << "failed logins:" << rows.failure().detail;
        return 0;
    }
    if (rows.value().isEmpty())
        return 0;
    const Row& r = rows.value().first();
    qint64 last = r.integer(QStringLiteral("lastfail"));
    if (last > now) {
        // Stamped by a clock ahead of this one: the failure counts as made
        // now, and is kept so, so that the wait ends here after its length
        // instead of on the date that clock gave.
        last = now;
        auto n = db.updateData(QStringLiteral("UPDATE loginfailures SET lastfail = ? WHERE namekey = ? AND lastfail > ?"),
                               {now, keyOf(username), now});
        if (!n)
            qWarning() << "failed logins:" << n.failure().detail;
    }
    const int delay = delayAfter(int(r.integer(QStringLiteral("failures"))));
    return int(std::clamp<qint64>(last + delay - now, 0, delay));
}

bool isHeld(SqlDb& db, const QString& username)
{
    auto rows = db.readData(QStringLiteral("SELECT failures FROM loginfailures WHERE namekey = ?"), {keyOf(username)});
    return rows.ok() && !rows.value().isEmpty()
           && rows.value().first().integer(QStringLiteral("failures")) >= freeFailures;
}

Status liftHold(SqlDb& db, const QString& username)
{
    if (!allowedForAdminOn(db))
        return Failure::ofKey(QStringLiteral("rightsLiftAdminOnly"));
    auto n = db.deleteData(QStringLiteral("DELETE FROM loginfailures WHERE namekey = ?"), {keyOf(username)});
    if (!n)
        return n.failure();
    return {};
}

Result<int> countFailure(SqlDb& db, const QString& username, qint64 now)
{
    if (Status s = selsec::createLoginTables(db); !s)
        return s.failure();
    auto rows = db.transaction([&](Tx& tx) {
        tx.db()
            .execute(QStringLiteral("INSERT INTO loginfailures (namekey, failures, lastfail) VALUES (?, 1, ?) "
                                    "ON CONFLICT (namekey) DO UPDATE SET failures = failures + 1, "
                                    "lastfail = excluded.lastfail"),
                     {keyOf(username), now})
            .value();
        return tx.db()
            .readData(QStringLiteral("SELECT failures FROM loginfailures WHERE namekey = ?"), {keyOf(username)})
            .value();
    });
    if (!rows)
        return rows.failure();
    if (rows.value().isEmpty())
        return 0;
    return delayAfter(int(rows.value().first().integer(QStringLiteral("failures"))));
}

void clearFailures(SqlDb& db, const QString& username)
{
    auto n = db.deleteData(QStringLiteral("DELETE FROM loginfailures WHERE namekey = ?"), {keyOf(username)});
    if (!n)
        qWarning() << "failed logins:" << n.failure().detail;
}

} // namespace account
