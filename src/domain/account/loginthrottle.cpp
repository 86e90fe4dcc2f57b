#include "domain/account/loginthrottle.h"

#include "data/selsec.h"
#include "data/sqldb.h"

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
    const qint64 until = r.integer(QStringLiteral("lastfail")) + delayAfter(int(r.integer(QStringLiteral("failures"))));
    return int(std::clamp<qint64>(until - now, 0, longestDelaySeconds));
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
