#include "domain/account/access.h"

#include "base/pos.h"
#include "data/sqldb.h"

namespace account {

bool passes(const Access& access, Guard guard, bool flag)
{
    const bool admin = access.typeuser != 0;
    const bool lockOff = !access.islock;
    const bool nobodyPasses = access.iduser == 0 && !(access.islock && access.usersExist);
    switch (guard) {
    case Guard::Standard:
        return lockOff || nobodyPasses || flag || admin;
    case Guard::AdminOnly:
        return lockOff || nobodyPasses || admin;
    case Guard::WithoutLock:
        return nobodyPasses || flag || admin;
    }
    return false;
}

bool anyUser(SqlDb& db)
{
    auto rows = db.readData(QStringLiteral("SELECT 1 FROM artists LIMIT 1"));
    return rows.ok() && !rows.value().isEmpty();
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

} // namespace account
