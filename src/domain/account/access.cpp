#include "domain/account/access.h"

#include "base/pos.h"
#include "data/sqldb.h"
#include "domain/account/loginprefs.h"

namespace account {

bool passes(const Access& access, Guard guard, bool flag)
{
    // Nobody logged in: free while nobody could log in or the lock is off;
    // under the lock nothing passes until someone logs in, whatever flags or
    // type an earlier login left.
    if (access.iduser == 0)
        return !(access.islock && access.usersExist);
    const bool admin = access.typeuser != 0;
    const bool lockOff = !access.islock;
    switch (guard) {
    case Guard::Standard:
        return lockOff || flag || admin;
    case Guard::AdminOnly:
        return lockOff || admin;
    case Guard::WithoutLock:
        return flag || admin;
    }
    return false;
}

bool anyUser(SqlDb& db)
{
    auto table = db.readData(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'artists'"));
    if (table.ok() && table.value().isEmpty())
        return false;
    // A file that cannot be read is taken to have users, so the lock refuses.
    auto rows = db.readData(QStringLiteral("SELECT 1 FROM artists LIMIT 1"));
    return !rows.ok() || !rows.value().isEmpty();
}

bool allowed(bool flag, Guard guard)
{
    Access a;
    a.islock = pos::islock;
    a.iduser = pos::iduser;
    a.typeuser = pos::typeuser;
    a.usersExist = pos::iduser != 0 || (pos::islock && anyUser(pos::sqldb()));
    return passes(a, guard, flag);
}

bool allowedForAdmin()
{
    return allowed(false, Guard::AdminOnly);
}

bool allowedNow(SqlDb& db, bool flag, Guard guard)
{
    Access a;
    a.islock = getLock();
    a.iduser = pos::iduser;
    if (a.iduser != 0) {
        auto rows = db.readData(QStringLiteral("SELECT type FROM artists WHERE id = ?"), {a.iduser});
        const bool admin = rows.ok() && !rows.value().isEmpty() && rows.value().first().integer(QStringLiteral("type")) == 1;
        a.typeuser = admin ? 1 : 0;
    }
    a.usersExist = a.iduser != 0 || (a.islock && anyUser(db));
    return passes(a, guard, flag);
}

} // namespace account
