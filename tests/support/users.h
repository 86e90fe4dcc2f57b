#pragma once

#include "base/cipher.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

// Users for tests: records written as the program writes them, under a test
// key of the users cipher.
namespace support {

inline const QString testCipherKey = QStringLiteral("0123456789abcdef");
securete::Cipher testCipher();

enum class PermissionRow { Made, Missing };

// Inserts the user (password hashed with few iterations, to keep tests
// quick) and, unless told otherwise, its permission row with the columns of
// `flagsOn` set to 1; gives the new id. `type` 1 makes an administrator.
qint64 addUser(const QString& name, const QString& username, const QString& password, int type = 0,
               const QStringList& flagsOn = {}, PermissionRow row = PermissionRow::Made);

// A logged-in user of the data file, as a login leaves it: a new row of
// `type` with a permission row holding the rights named (pos::salison...),
// their flags loaded, and the shop's login lock on. Gives the id.
qint64 logInUser(int type = 0, std::initializer_list<bool*> rights = {});

// The login state of one case of a table: the file holds users; either
// nobody is logged in or a new user of `type` with the rights named; the
// shop's lock as given.
void loginCase(bool lock, bool loggedIn, int type = 0, std::initializer_list<bool*> rights = {});

// Logs the user of `id` in as a login does: its type and flags as the data
// file holds them.
void logInAs(qint64 id);

// Turns a right of the logged-in user on or off, in the data file (which the
// permission test reads) and in its process-wide flag.
void setRight(bool& flag, bool on);

// The shop's login lock as the data file holds it.
void setShopLock(bool on);

// Runs `sql` (the test's own text) on a connection of its own to the data
// file bound now, as another workstation would; fails the test when it fails.
void onSecondConnection(const QString& sql);

// Gives the bound data file's users table the form of the versions before
// ids were given once: a deleted user's id goes to the next user made. Its
// rows stay.
void usersTableOfOlderVersions();

// Nobody logged in, every flag off, no start page handled, and no login
// preference set: the state of a program that has just started.
void resetLoginState();

} // namespace support
