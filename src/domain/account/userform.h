#pragma once

#include "base/result.h"

#include <QList>
#include <QString>

#include <optional>

class SqlDb;

namespace securete {
class Cipher;
}

// What the users page does with its add form, its edit dialog and its delete
// button, apart from the widgets: the checks of what was typed, the refusals
// and the writes.
namespace account {

// One row of the users list, deciphered; a text that does not decipher
// under the configured key is none.
struct ListedUser {
    qint64 id = 0;
    std::optional<QString> name;
    std::optional<QString> username;
    int type = 0;  // 1 administrator, any other value a plain user
    bool held = false;  // the login name waits after failed logins (account::isHeld)

    bool readable() const { return name && username; }
    bool administrator() const { return type == 1; }
};

// Every user in table order, deciphered as they are read. With a search
// text, only the users whose login name or display name holds it (without
// regard to case); a row that cannot be read is then left out. Fails when
// the table cannot be read.
Result<QList<ListedUser>> listUsers(SqlDb& db, const securete::Cipher& cipher, const QString& search = {});

// The add form, as typed.
struct AddForm {
    QString name;
    QString username;
    QString password;
    QString confirmation;
    bool administrator = false;
};

enum class AddRefusal {
    // Shown with a message beside the field.
    NameEmpty,
    UsernameEmpty,
    PasswordEmpty,
    ConfirmationDiffers,
    // Silent: nothing is shown and the form keeps its texts.
    NameExists,
    UsernameExists,
    // Said beside the user type: the first user of the program is an
    // administrator, who can then make the others.
    FirstUserNotAdministrator,
};
bool isSilent(AddRefusal refusal);

struct AddOutcome {
    std::optional<AddRefusal> refused;
    qint64 userId = 0;  // the new user, when added
};

// The first check the form fails, in the order above; otherwise adds the
// user with a permission row whose flags are all off. The tests of names in
// use and of an administrator run inside the unit of work that inserts.
// A name of blanks only counts as empty; the password and its confirmation
// are compared exactly.
Result<AddOutcome> addFromForm(SqlDb& db, const securete::Cipher& cipher, const AddForm& form);

// The edit dialog, as typed; an empty password keeps the stored one.
struct EditForm {
    QString name;
    QString username;
    QString password;
};

enum class EditRefusal {
    NameEmpty,
    UsernameEmpty,
    NameTaken,      // another user has this display name
    UsernameTaken,  // another user has this login name
    Missing,        // the user was deleted meanwhile
};

// The first check the form fails; otherwise writes the names and, when one
// was typed, the new password (account::upda). The user's type and
// permissions stay.
Result<std::optional<EditRefusal>> editFromForm(SqlDb& db, const securete::Cipher& cipher, qint64 userId,
                                                const EditForm& form);

// The message of a refusal that is shown, in the current language.
QString refusalText(AddRefusal refusal);
QString refusalText(EditRefusal refusal);

} // namespace account
