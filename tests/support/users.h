#pragma once

#include "base/cipher.h"

#include <QString>
#include <QStringList>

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

// Nobody logged in, every flag off, no start page handled, and no login
// preference set: the state of a program that has just started.
void resetLoginState();

} // namespace support
