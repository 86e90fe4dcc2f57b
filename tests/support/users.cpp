/*
 * Creates users, permission rows and the shop lock in the bound database, and sets the login state
 * that the program keeps in memory. A login here has two halves that must agree: the rows in
 * artists and salhyat, and the pos fields with the permission flags. logInUser and logInAs fill
 * the second from the first, setRight changes both, and resetLoginState clears the memory side and
 * some preferences but leaves the rows.
 */
#include "support/users.h"

#include "base/pos.h"
#include "base/prefs.h"
#include "data/sqldb.h"
#include "data/selsec.h"
#include "domain/account/access.h"
#include "domain/account/permissions.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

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
    // Name and username are stored encrypted with the test key and the password as a hash, so a
    // query for a plain name finds nothing.
    auto id = db.insertData(QStringLiteral("INSERT INTO artists (name, username, pass, type) VALUES (?, ?, ?, ?)"),
                            {c.ewncrypt(name).value(), c.ewncrypt(username).value(),
                             securete::hashPassword(password, 1000).value(), type});
    EXPECT_TRUE(id.ok());
    // Without a permission row flagsOn has no effect, as there is nothing to update.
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

qint64 logInUser(int type, std::initializer_list<bool*> rights)
{
    // Counts through the whole test program, so each call gets its own name: user 1 with login1,
    // then user 2 with login2.
    static int made = 0;
    ++made;
    QStringList columns;
    for (bool* right : rights)
        columns << account::columnOf(right);
    const qint64 id = addUser(QStringLiteral("user %1").arg(made), QStringLiteral("login%1").arg(made),
                              QStringLiteral("pw"), type, columns);
    setShopLock(true);
    SqlDb db;
    account::getsalhyatuser(db, id);
    pos::iduser = id;
    pos::typeuser = type;
    pos::islogin = 1;
    return id;
}

void logInAs(qint64 id)
{
    SqlDb db;
    account::getsalhyatuser(db, id);
    pos::iduser = id;
    pos::typeuser = int(db.readData(QStringLiteral("SELECT type FROM artists WHERE id = ?"), {id})
                            .valueOr({})
                            .value(0)
                            .integer(QStringLiteral("type")));
    pos::islogin = 1;
}

void loginCase(bool lock, bool loggedIn, int type, std::initializer_list<bool*> rights)
{
    // Clears the last case first, so that the flags of an earlier user do not carry over.
    resetLoginState();
    if (loggedIn)
        logInUser(type, rights);
    else
        addUser(QStringLiteral("someone"), QStringLiteral("someone"), QStringLiteral("pw"));
    // Comes last because logInUser switches the lock on, which would undo a lock of false set
    // earlier.
    setShopLock(lock);
}

void setRight(bool& flag, bool on)
{
    // The column is found by the flag's address, so pass the program's own flag, not a copy.
    const QString column = account::columnOf(&flag);
    EXPECT_FALSE(column.isEmpty()) << "not a permission flag";
    SqlDb db;
    // The column name comes from the program's own list.
    EXPECT_TRUE(db.updateData(QStringLiteral("UPDATE salhyat SET %1 = ? WHERE id_aml = ?").arg(column),
                              {on ? 1 : 0, pos::iduser})
                    .ok());
    flag = on;
}

void setShopLock(bool on)
{
    SqlDb db;
    EXPECT_TRUE(selsec::createLoginTables(db).ok());
    // Keeps a single row with id 1: the first call inserts it, later ones change lockon.
    EXPECT_TRUE(db.execute(QStringLiteral("INSERT INTO loginsetting (id, lockon) VALUES (1, ?) "
                                          "ON CONFLICT (id) DO UPDATE SET lockon = excluded.lockon"),
                           {on ? 1 : 0})
                    .ok());
}

void onSecondConnection(const QString& sql)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(SqlDb::boundPath().toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Waits up to 5000 ms for a lock held by another connection before giving up.
    sqlite3_busy_timeout(h, 5000);
    char* error = nullptr;
    const int rc = sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(h);
}

void usersTableOfOlderVersions()
{
    SqlDb db;
    // Builds the replacement under another name, copies the rows with their ids, then takes over
    // the name. The new id has no AUTOINCREMENT, so SQLite may reuse a number: with users 1 to 3,
    // deleting 3 gives the next user 3 again.
    const Status made = db.executeScript(QStringLiteral(R"SQL(
CREATE TABLE artists_older (
  id INTEGER NOT NULL PRIMARY KEY,
  name TEXT NOT NULL,
  username TEXT NOT NULL,
  pass TEXT NOT NULL,
  state INTEGER NOT NULL DEFAULT 0,
  type INTEGER NOT NULL
);
INSERT INTO artists_older SELECT id, name, username, pass, state, type FROM artists;
DROP TABLE artists;
ALTER TABLE artists_older RENAME TO artists;
DELETE FROM sqlite_sequence WHERE name IN ('artists', 'artists_older');
)SQL"));
    EXPECT_TRUE(made.ok()) << made.failure().detail.toStdString();
}

void resetLoginState()
{
    pos::iduser = 0;
    pos::nameuser.clear();
    pos::typeuser = 0;
    pos::islogin = 0;
    pos::isnavigated = false;
    account::clearPermissionFlags();
    for (const char* key : {"isl", "ris", "moadfid", "moadtoken", "initalpage"})
        prefs::remove(QString::fromLatin1(key));
}

} // namespace support
