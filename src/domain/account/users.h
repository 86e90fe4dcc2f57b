#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QString>

#include <optional>

class SqlDb;

namespace securete {
class Cipher;
}

// The user records of `artists`: display name and login name enciphered,
// the password as a salted hash (older records: enciphered).
namespace account {

// Every user row in table order; empty on any failure (no table included).
Rows readRows(SqlDb& db);
// The rows whose `id` is `userId`; empty on any failure.
Rows readRowid(SqlDb& db, qint64 userId);
// The deciphered display name of the user.
Result<QString> namemodf(SqlDb& db, const securete::Cipher& cipher, qint64 userId);
// The row of the last logged-in user (`moadfid`), or an empty row when that
// id is 0, absent or names no user.
Row getmoid(SqlDb& db);

struct NewUser {
    QString name;
    QString username;
    QString password;
    int type = 0;  // 1 administrator, 0 user
};

// Adds a user with a permission row whose flags are all off, both in one
// transaction; gives the new id.
Result<qint64> addUser(SqlDb& db, const securete::Cipher& cipher, const NewUser& user);

// Changes the display name, the login name and, when given, the password of
// a user; without a password the stored one stays. A new password revokes
// the user's remembered logins. Fails when no such user exists.
Status upda(SqlDb& db, const securete::Cipher& cipher, qint64 userId, const QString& name, const QString& username,
            const std::optional<QString>& password);

enum class Deletion {
    Deleted,
    // Nothing deleted: the user is the only administrator, or its type is
    // neither administrator nor plain user.
    LastAdministrator,
    Missing,  // no such user (deleted meanwhile)
};

// Deletes a plain user, or an administrator while another one remains,
// together with its permission rows and remembered logins, in one unit of
// work that reads the user's type and the administrators again.
Result<Deletion> deleteUser(SqlDb& db, qint64 userId);

} // namespace account
