#pragma once

#include "base/result.h"

#include <QtGlobal>

class SqlDb;

// Remembered logins. A workstation that remembers its user keeps a random
// token in its preferences; the data file keeps only the token's SHA-256
// with the user's id. The automatic login trusts the token, never the plain
// user id of the preferences, which anyone at the workstation can edit.
namespace account {

// Makes a new token for the user on this workstation, replacing the one it
// had.
Status rememberUser(SqlDb& db, qint64 userId);
// True when this workstation holds a token that the data file knows for the
// user.
bool isRemembered(SqlDb& db, qint64 userId);
// Drops this workstation's token, in the preferences and in the data file.
void forgetThisWorkstation(SqlDb& db);
// Drops every token of the user (after a change of password).
Status revokeRememberedLogins(SqlDb& db, qint64 userId);

} // namespace account
