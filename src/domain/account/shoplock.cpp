/*
 * Keeps the login lock in row 1 of `loginsetting` and handles the notice for workstations that
 * still hold the old `isl` preference. Reading falls back to locked, and writing needs an
 * administrator and at least one user.
 */
#include "domain/account/shoplock.h"

#include "base/prefs.h"
#include "data/selsec.h"
#include "data/sqldb.h"
#include "domain/account/access.h"

namespace account {

bool loginLock(SqlDb& db)
{
    auto rows = db.readData(QStringLiteral("SELECT lockon FROM loginsetting WHERE id = 1"));
    if (!rows || rows.value().isEmpty())
        return true;
    return rows.value().first().integer(QStringLiteral("lockon")) != 0;
}

Status setLoginLock(SqlDb& db, bool on)
{
    if (!allowedForAdminOn(db) || !anyUser(db))
        return Failure::ofKey(QStringLiteral("rightsLockAdminOnly"));
    if (Status s = selsec::createLoginTables(db); !s)
        return s;
    return db.execute(QStringLiteral("INSERT INTO loginsetting (id, lockon) VALUES (1, ?) "
                                     "ON CONFLICT (id) DO UPDATE SET lockon = excluded.lockon"),
                      {on ? 1 : 0});
}

namespace {
const QString oldLockKey = QStringLiteral("isl");
} // namespace

bool lockMovedNotice(SqlDb& db)
{
    const std::optional<bool> old = prefs::boolean(oldLockKey);
    if (!old)
        return false;
    // With `isl` off, users present and the lock on, the key stays and the notice comes again at
    // the next card. In any other case the key is removed at once.
    const bool tell = !*old && anyUser(db) && loginLock(db);
    if (!tell)
        endLockMovedNotice();
    return tell;
}

void endLockMovedNotice()
{
    if (!prefs::contains(oldLockKey))
        return;
    prefs::remove(oldLockKey);
    prefs::flush();
}

} // namespace account
