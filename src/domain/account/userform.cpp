#include "domain/account/userform.h"

#include "base/cipher.h"
#include "base/messages.h"
#include "data/sqldb.h"
#include "domain/account/users.h"

namespace account {
namespace {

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

// True when a user other than `except` has `value` (enciphered) in `column`.
bool taken(SqlDb& db, const QString& column, const QString& value, qint64 except)
{
    // `column` is one of our own two names.
    const Rows rows = db.readData(QStringLiteral("SELECT 1 FROM artists WHERE %1 = ? AND id <> ? LIMIT 1").arg(column),
                                  {value, except})
                          .value();
    return !rows.isEmpty();
}

} // namespace

Result<QList<ListedUser>> listUsers(SqlDb& db, const securete::Cipher& cipher, const QString& search)
{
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
        if (!wanted.isEmpty()) {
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
        return false;
    case AddRefusal::NameExists:
    case AddRefusal::UsernameExists:
    case AddRefusal::FirstUserNotAdministrator:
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

    auto name = cipher.ewncrypt(form.name);
    auto username = cipher.ewncrypt(form.username);
    if (!name)
        return name.failure();
    if (!username)
        return username.failure();
    return db.transaction([&](Tx& tx) -> Result<AddOutcome> {
        if (taken(tx.db(), QStringLiteral("name"), name.value(), 0))
            return refuse(AddRefusal::NameExists);
        if (taken(tx.db(), QStringLiteral("username"), username.value(), 0))
            return refuse(AddRefusal::UsernameExists);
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
    auto name = cipher.ewncrypt(form.name);
    auto username = cipher.ewncrypt(form.username);
    if (!name)
        return name.failure();
    if (!username)
        return username.failure();
    return db.transaction([&](Tx& tx) -> Result<Out> {
        if (readRowid(tx.db(), userId).isEmpty())
            return Out(EditRefusal::Missing);
        if (taken(tx.db(), QStringLiteral("name"), name.value(), userId))
            return Out(EditRefusal::NameTaken);
        if (taken(tx.db(), QStringLiteral("username"), username.value(), userId))
            return Out(EditRefusal::UsernameTaken);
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
    case AddRefusal::NameExists:
    case AddRefusal::UsernameExists:
    case AddRefusal::FirstUserNotAdministrator:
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
