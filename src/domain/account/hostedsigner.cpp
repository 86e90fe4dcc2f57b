/*
 * Keeps one record, row 1 of `hostedsigner`, that pairs an online account with the id of the user
 * who signed it in. recordHostedSigner writes it, forgetHostedSigner deletes it, and
 * closingCopyAllowed joins it to `artists`, so the signer's type as it stands now decides, not the
 * one held at sign-in.
 */
#include "domain/account/hostedsigner.h"

#include "base/pos.h"
#include "data/selsec.h"
#include "data/sqldb.h"
#include "domain/account/access.h"

#include <QDebug>

namespace account {

Status recordHostedSigner(SqlDb& db, const QString& hostedUserId)
{
    if (hostedUserId.isEmpty() || !allowedForAdminOn(db))
        return Failure::ofKey(QStringLiteral("rightsHostedAdminOnly"));
    // Comes after the rights test, so a refused call creates no tables.
    if (Status s = selsec::createLoginTables(db); !s)
        return s;
    // The fixed id 1 makes a later sign-in replace the earlier record instead of adding a second
    // one.
    return db.execute(QStringLiteral("INSERT INTO hostedsigner (id, hosteduser, adminid) VALUES (1, ?, ?) "
                                     "ON CONFLICT (id) DO UPDATE SET hosteduser = excluded.hosteduser, "
                                     "adminid = excluded.adminid"),
                      {hostedUserId, pos::iduser});
}

void forgetHostedSigner(SqlDb& db)
{
    if (Status s = db.execute(QStringLiteral("DELETE FROM hostedsigner")); !s)
        qWarning() << "online account signer:" << s.failure().detail;
}

bool closingCopyAllowed(SqlDb& db, const QString& hostedUserId)
{
    if (hostedUserId.isEmpty() || !allowedForAdminOn(db))
        return false;
    auto rows = db.readData(QStringLiteral("SELECT h.adminid AS adminid, u.type AS type FROM hostedsigner h "
                                           "LEFT JOIN artists u ON u.id = h.adminid "
                                           "WHERE h.id = 1 AND h.hosteduser = ?"),
                            {hostedUserId});
    if (!rows || rows.value().isEmpty())
        return false;
    const Row& r = rows.value().first();
    // Signed in while the file had no users: nobody's but the shop's.
    if (r.integer(QStringLiteral("adminid")) == 0)
        return !anyUser(db);
    return r.integer(QStringLiteral("type")) == 1;
}

} // namespace account
