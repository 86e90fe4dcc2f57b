/*
 * Checks what was typed about users, gives the reason for a refusal, and lists users for the
 * screen. Both form functions test the typed texts first, without touching the database, and only
 * then open a transaction that looks for names in use and writes through addUser or upda. A
 * refusal is an ordinary result, apart from a Failure. Names are stored enciphered: nameInUse
 * enciphers the typed name to compare it, while listUsers deciphers the rows to search them.
 */
#include "domain/account/userform.h"

#include "base/cipher.h"
#include "base/messages.h"
#include "data/sqldb.h"
#include "domain/account/loginthrottle.h"
#include "domain/account/users.h"

namespace account {
namespace {

// Turns a failed decryption into an empty optional, so that one unreadable text leaves a gap in
// its row instead of failing the whole list.
std::optional<QString> deciphered(const securete::Cipher& cipher, const QString& text)
{
    auto plain = cipher.decrypt(text);
    if (!plain)
        return std::nullopt;
    return plain.value();
}

bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}

enum class InUse { None, Name, Username };

// Which of the two names, compared in their enciphered form, a user other
// than `except` already has. Runs inside a unit of work.
InUse nameInUse(SqlDb& db, const securete::Cipher& cipher, const QString& name, const QString& username,
                qint64 except)
{
    // The column names are our own two.
    const auto taken = [&](const char* column, const QString& plain) {
        // Equality on enciphered text finds a name only while ewncrypt gives the same output for
        // the same input under one key.
        const QString sql = QStringLiteral("SELECT 1 FROM artists WHERE %1 = ? AND id <> ? LIMIT 1")
                                .arg(QLatin1String(column));
        return !db.readData(sql, {cipher.ewncrypt(plain).value(), except}).value().isEmpty();
    };
    if (taken("name", name))
        return InUse::Name;
    if (taken("username", username))
        return InUse::Username;
    return InUse::None;
}

} // namespace

Result<QList<ListedUser>> listUsers(SqlDb& db, const securete::Cipher& cipher, const QString& search)
{
    // The search text cannot go into the SQL, because the name columns hold enciphered text; each
    // row is deciphered and then compared here.
    auto rows = db.readData(QStringLiteral("SELECT id, name, username, type FROM artists"));
    if (!rows)
        return rows.failure();
    const QString wanted = search.trimmed();
    QList<ListedUser> users;
    for (const Row& row : rows.value()) {
        ListedUser u;
        u.id = row.integer(QStringLiteral("id"));
        u.name = deciphered(cipher, row.text(QStringLiteral("name")));
        u.username = deciphered(cipher, row.text(QStringLiteral("username")));
        u.type = int(row.integer(QStringLiteral("type")));
        u.held = u.username && isHeld(db, *u.username);
        if (!wanted.isEmpty()) {
            // One readable name is enough: a row whose login name does not decipher is still found
            // by "sar" when its display name is "Sara".
            const bool found = (u.username && u.username->contains(wanted, Qt::CaseInsensitive))
                               || (u.name && u.name->contains(wanted, Qt::CaseInsensitive));
            if (!found)
                continue;
        }
        users << u;
    }
    return users;
}

bool isSilent(AddRefusal refusal)
{
    switch (refusal) {
    case AddRefusal::NameEmpty:
    case AddRefusal::UsernameEmpty:
    case AddRefusal::PasswordEmpty:
    case AddRefusal::ConfirmationDiffers:
    case AddRefusal::FirstUserNotAdministrator:
        return false;
    case AddRefusal::NameExists:
    case AddRefusal::UsernameExists:
        return true;
    }
    return true;
}

Result<AddOutcome> addFromForm(SqlDb& db, const securete::Cipher& cipher, const AddForm& form)
{
    const auto refuse = [](AddRefusal r) { return AddOutcome{r, 0}; };
    if (blank(form.name))
        return refuse(AddRefusal::NameEmpty);
    if (blank(form.username))
        return refuse(AddRefusal::UsernameEmpty);
    if (form.password.isEmpty())
        return refuse(AddRefusal::PasswordEmpty);
    if (form.confirmation != form.password)
        return refuse(AddRefusal::ConfirmationDiffers);

    return db.transaction([&](Tx& tx) -> Result<AddOutcome> {
        // Id 0 as the exception leaves no user out of the comparison, as long as no user has id 0.
        switch (nameInUse(tx.db(), cipher, form.name, form.username, 0)) {
        case InUse::Name: return refuse(AddRefusal::NameExists);
        case InUse::Username: return refuse(AddRefusal::UsernameExists);
        case InUse::None: break;
        }
        // Looks for an administrator, not for an empty table: with three plain users and no
        // administrator, the next user must still be one.
        const bool adminExists =
            !tx.db().readData(QStringLiteral("SELECT 1 FROM artists WHERE type = 1 LIMIT 1")).value().isEmpty();
        if (!adminExists && !form.administrator)
            return refuse(AddRefusal::FirstUserNotAdministrator);
        const qint64 id =
            addUser(tx.db(), cipher, {form.name, form.username, form.password, form.administrator ? 1 : 0}).value();
        return AddOutcome{std::nullopt, id};
    });
}

Result<std::optional<EditRefusal>> editFromForm(SqlDb& db, const securete::Cipher& cipher, qint64 userId,
                                                const EditForm& form)
{
    using Out = std::optional<EditRefusal>;
    if (blank(form.name))
        return Out(EditRefusal::NameEmpty);
    if (blank(form.username))
        return Out(EditRefusal::UsernameEmpty);
    return db.transaction([&](Tx& tx) -> Result<Out> {
        // Comes before the name tests, so a deleted user is reported as Missing even when the
        // typed names now belong to someone else.
        if (readRowid(tx.db(), userId).isEmpty())
            return Out(EditRefusal::Missing);
        // Leaves the edited user out, so saving with unchanged names is not refused because of the
        // user's own row.
        switch (nameInUse(tx.db(), cipher, form.name, form.username, userId)) {
        case InUse::Name: return Out(EditRefusal::NameTaken);
        case InUse::Username: return Out(EditRefusal::UsernameTaken);
        case InUse::None: break;
        }
        // upda takes an empty optional as "keep the stored password"; an empty string passed on
        // would be hashed as a new one. Blanks are not trimmed, so a password of spaces counts as
        // typed.
        const std::optional<QString> password =
            form.password.isEmpty() ? std::nullopt : std::optional<QString>(form.password);
        upda(tx.db(), cipher, userId, form.name, form.username, password).value();
        return Out();
    });
}

QString refusalText(AddRefusal refusal)
{
    switch (refusal) {
    case AddRefusal::NameEmpty: return messages::byKey(QStringLiteral("userNameRequired"));
    case AddRefusal::UsernameEmpty: return messages::byKey(QStringLiteral("userLoginRequired"));
    case AddRefusal::PasswordEmpty: return messages::byKey(QStringLiteral("userPasswordRequired"));
    case AddRefusal::ConfirmationDiffers: return messages::byKey(QStringLiteral("userPasswordsDiffer"));
    case AddRefusal::FirstUserNotAdministrator: return messages::byKey(QStringLiteral("rightsFirstUserAdmin"));
    // The two refusals that isSilent calls silent have no text; moving one to the shown group
    // needs a change in both functions.
    case AddRefusal::NameExists:
    case AddRefusal::UsernameExists:
        break;
    }
    return {};
}

QString refusalText(EditRefusal refusal)
{
    switch (refusal) {
    case EditRefusal::NameEmpty: return messages::byKey(QStringLiteral("userNameRequired"));
    case EditRefusal::UsernameEmpty: return messages::byKey(QStringLiteral("userLoginRequired"));
    case EditRefusal::NameTaken: return messages::byKey(QStringLiteral("userNameTaken"));
    case EditRefusal::UsernameTaken: return messages::byKey(QStringLiteral("userLoginTaken"));
    case EditRefusal::Missing: return messages::byKey(QStringLiteral("userMissing"));
    }
    return {};
}

} // namespace account
