#include "support/users.h"

#include "base/pos.h"
#include "base/prefs.h"
#include "data/sqldb.h"
#include "domain/account/permissions.h"

#include <gtest/gtest.h>

namespace support {

securete::Cipher testCipher()
{
    return securete::Cipher::fromKeyText(testCipherKey).value();
}

qint64 addUser(const QString& name, const QString& username, const QString& password, int type,
               const QStringList& flagsOn, PermissionRow row)
{
    const securete::Cipher c = testCipher();
    SqlDb db;
    auto id = db.insertData(QStringLiteral("INSERT INTO artists (name, username, pass, type) VALUES (?, ?, ?, ?)"),
                            {c.ewncrypt(name).value(), c.ewncrypt(username).value(),
                             securete::hashPassword(password, 1000).value(), type});
    EXPECT_TRUE(id.ok());
    if (row == PermissionRow::Made) {
        EXPECT_TRUE(db.insertData(QStringLiteral("INSERT INTO salhyat (id_aml) VALUES (?)"), {id.value()}).ok());
        for (const QString& column : flagsOn) {
            // Column names come from the test itself.
            EXPECT_TRUE(db.updateData(QStringLiteral("UPDATE salhyat SET %1 = 1 WHERE id_aml = ?").arg(column),
                                      {id.value()})
                            .ok());
        }
    }
    return id.valueOr(0);
}

void resetLoginState()
{
    pos::iduser = 0;
    pos::nameuser.clear();
    pos::typeuser = 0;
    pos::islock = false;
    pos::islogin = 0;
    pos::isnavigated = false;
    account::clearPermissionFlags();
    for (const char* key : {"isl", "ris", "moadfid", "moadtoken", "initalpage"})
        prefs::remove(QString::fromLatin1(key));
}

} // namespace support
