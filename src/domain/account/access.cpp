#include "domain/account/access.h"

#include "base/pos.h"
#include "data/sqldb.h"
#include "domain/account/login.h"
#include "domain/account/permissions.h"

#include <QDebug>

#include <optional>

namespace account {
namespace {

bool userGoneFlag = false;
// Why the last test refused without reading the rights: the file was held by
// another workstation past the wait.
std::optional<Failure> busyRefusal;

bool heldElsewhere(const Failure& f)
{
    return f.key == QLatin1String("dataBusyReading") || f.key == QLatin1String("dataFileBusy");
}

} // namespace

bool passes(const Access& access, Guard guard)
{
    // Nobody could log in: the file works without a login.
    if (!access.usersExist)
        return true;
    if (access.iduser == 0) {
        // The shop chose to work without logins: everything but the
        // administrators' actions. Under the lock, nobody passes.
        return !access.lock && guard != Guard::AdminOnly;
    }
    if (!access.userFound)
        return false;
    const bool admin = access.typeuser == 1;
    switch (guard) {
    case Guard::Standard:
        return !access.lock || access.right || admin;
    case Guard::AdminOnly:
        return admin;
    case Guard::WithoutLock:
        return access.right || admin;
    }
    return false;
}

Access readAccess(SqlDb& db, qint64 iduser, const QString& column)
{
    Access a;
    // The column name comes from the program's own list, never from input.
    const QString right = column.isEmpty()
                              ? QStringLiteral("0")
                              : QStringLiteral("(SELECT s.%1 FROM salhyat s WHERE s.id_aml = u.id ORDER BY s.rowid LIMIT 1)")
                                    .arg(column);
    auto rows = db.readData(QStringLiteral("SELECT EXISTS (SELECT 1 FROM artists) AS anyuser, "
                                           "COALESCE((SELECT lockon FROM loginsetting WHERE id = 1), 1) AS lockon, "
                                           "u.id AS uid, u.type AS type, %1 AS gives "
                                           "FROM (SELECT 1) LEFT JOIN artists u ON u.id = ?")
                                .arg(right),
                            {iduser});
    busyRefusal.reset();
    if (!rows && heldElsewhere(rows.failure())) {
        // Held elsewhere: refuse (users present, lock on) and say so, without
        // reading anything more from a file whose wait is spent.
        busyRefusal = rows.failure();
        return a;
    }
    if (!rows || rows.value().isEmpty()) {
        // A file that has not got its login tables yet: only one without any
        // user stays open.
        a.usersExist = anyUser(db);
        return a;
    }
    const Row& r = rows.value().first();
    a.usersExist = r.integer(QStringLiteral("anyuser")) != 0;
    a.lock = r.integer(QStringLiteral("lockon")) != 0;
    a.iduser = iduser;
    a.userFound = !r.isNull(QStringLiteral("uid"));
    a.typeuser = int(r.integer(QStringLiteral("type")));
    a.right = r.integer(QStringLiteral("gives")) != 0;
    return a;
}

QString columnOf(const bool* flag)
{
    for (const FlagColumn& f : flagColumns()) {
        if (f.flag == flag)
            return f.column;
    }
    return {};
}

bool allowedOn(SqlDb& db, const bool* flag, Guard guard)
{
    QString column;
    if (flag) {
        column = columnOf(flag);
        if (column.isEmpty())
            qWarning() << "permission test: a flag that names no right, taken as off";
    }
    const Access a = readAccess(db, pos::iduser, column);
    if (a.iduser != 0 && a.usersExist && !a.userFound) {
        // Deleted on another workstation: the login ends here too.
        logout(db);
        userGoneFlag = true;
    }
    return passes(a, guard);
}

bool allowed(const bool& flag, Guard guard)
{
    return allowedOn(pos::sqldb(), &flag, guard);
}

bool allowedForAdmin()
{
    return allowedOn(pos::sqldb(), nullptr, Guard::AdminOnly);
}

bool allowedForAdminOn(SqlDb& db)
{
    return allowedOn(db, nullptr, Guard::AdminOnly);
}

bool takeUserGone()
{
    const bool gone = userGoneFlag;
    userGoneFlag = false;
    return gone;
}

std::optional<Failure> takeBusyRefusal()
{
    std::optional<Failure> busy = std::move(busyRefusal);
    busyRefusal.reset();
    return busy;
}

bool anyUser(SqlDb& db)
{
    auto table = db.readData(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'artists'"));
    if (table.ok() && table.value().isEmpty())
        return false;
    // A file that cannot be read is taken to have users, so the test refuses.
    auto rows = db.readData(QStringLiteral("SELECT 1 FROM artists LIMIT 1"));
    return !rows.ok() || !rows.value().isEmpty();
}

} // namespace account
