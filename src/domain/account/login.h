#pragma once

#include "data/row.h"

#include <QString>

#include <optional>

class SqlDb;

namespace securete {
class Cipher;
}

// Logging a user in and out: the process-wide login state (pos::iduser,
// nameuser, typeuser, islogin) and the permission flags follow these
// functions only.
namespace account {

// The credential check: the user whose login name is `username` and whose
// password is `password`, both exactly as typed (case and blanks count).
// A user whose password is still stored enciphered by older versions is
// compared in that form and, when it matches, has the password re-stored
// as a hash. Nothing on any failure.
std::optional<Row> getuser(SqlDb& db, const securete::Cipher& cipher, const QString& username,
                           const QString& password);

enum class LoginCheck {
    MissingFields,     // a field is empty: nothing was looked up
    WrongCredentials,  // counted as a failure of the typed name
    Waiting,           // the name waits after repeated failures: nothing was checked
    LoggedIn,
};

// The login dialog's button: checks the fields, the credentials, and on
// success logs the user in (handleLoginSuccess). A wrong answer counts as a
// failure of the typed name (account::countFailure); while the name waits,
// nothing is checked. `now`: seconds since the epoch.
LoginCheck attemptLogin(SqlDb& db, const securete::Cipher& cipher, const QString& username, const QString& password);
LoginCheck attemptLogin(SqlDb& db, const securete::Cipher& cipher, const QString& username, const QString& password,
                        qint64 now);

// Logs in the user of `user` (a row of `artists`): loads the user's
// permission flags first, then sets the login state, stores the id as the
// last user and, when this workstation remembers its user, a new token.
void handleLoginSuccess(SqlDb& db, const securete::Cipher& cipher, const Row& user);

enum class LoginStart {
    AlreadyLoggedIn,  // a dialog login of this run is still in force
    Remembered,       // the remembered user was logged in again
    NoUsers,          // the file has no user: nobody to log in, no dialog
    ShowDialog,
};

// The start of the login flow of each home screen: reads the lock, then
// either keeps the login in force, logs the remembered user in again, or
// asks for the dialog; on a file without users, none of these.
LoginStart startLogin(SqlDb& db, const securete::Cipher& cipher);

// Logs the last user in again without the dialog, when this workstation
// remembers its user and holds a valid token for that user. A remembered
// login leaves pos::islogin as it was.
bool rememberedLogin(SqlDb& db, const securete::Cipher& cipher, qint64 lastUser);

// Stores 0 as the last user, drops this workstation's remembered token and
// clears the login state, the user's type and every permission flag.
void logout(SqlDb& db);

// When the drawer opens: pos::nameuser becomes the deciphered name of the
// last user, or empty when there is none. A name that cannot be deciphered
// leaves it unchanged; gives whether it changed.
bool refreshDisplayName(SqlDb& db, const securete::Cipher& cipher);

} // namespace account
