/*
 * Keeps the user records in `artists` together with what hangs on them: the permission row in
 * `salhyat` and the remembered logins. Adding and changing a user encipher the names and hash the
 * password before a transaction opens, so a failure there leaves the database untouched. The row
 * reads give no rows instead of an error, so callers must test for emptiness before taking the
 * first one.
 */
#include "domain/account/users.h"

#include "base/cipher.h"
#include "data/sqldb.h"
#include "domain/account/loginprefs.h"
#include "domain/account/remember.h"

namespace account {

Rows readRows(SqlDb& db)
{
    return db.readData(QStringLiteral("SELECT * FROM artists")).valueOr({});
}

Rows readRowid(SqlDb& db, qint64 userId)
{
    return db.readData(QStringLiteral("SELECT * FROM artists WHERE id = ?"), {userId}).valueOr({});
}

Result<QString> namemodf(SqlDb& db, const securete::Cipher& cipher, qint64 userId)
{
    const Rows rows = readRowid(db, userId);
    // A failed read ends here too, since readRowid gives no rows for it.
    if (rows.isEmpty())
        return Failure::technical(QStringLiteral("no user %1").arg(userId));
    return cipher.decrypt(rows.first().text(QStringLiteral("name")));
}

Row getmoid(SqlDb& db)
{
    const qint64 last = getmoadfid().value_or(0);
    if (last == 0)
        return {};
    const Rows rows = readRowid(db, last);
    return rows.isEmpty() ? Row() : rows.first();
}

Result<qint64> addUser(SqlDb& db, const securete::Cipher& cipher, const NewUser& user)
{
    auto name = cipher.ewncrypt(user.name);
    auto username = cipher.ewncrypt(user.username);
    auto pass = securete::hashPassword(user.password);
    if (!name)
        return name.failure();
    if (!username)
        return username.failure();
    if (!pass)
        return pass.failure();
    return db.transaction([&](Tx& tx) {
        // The user goes first because its new id is what ties the permission row to it.
        const qint64 id = tx.db()
                              .insertData(QStringLiteral("INSERT INTO artists (name, username, pass, type) VALUES (?, ?, ?, ?)"),
                                          {name.value(), username.value(), pass.value(), user.type})
                              .value();
        // Names only id_aml, so the flags take the column defaults of the table.
        tx.db().insertData(QStringLiteral("INSERT INTO salhyat (id_aml) VALUES (?)"), {id}).value();
        return id;
    });
}

Status upda(SqlDb& db, const securete::Cipher& cipher, qint64 userId, const QString& name, const QString& username,
            const std::optional<QString>& password)
{
    auto encName = cipher.ewncrypt(name);
    auto encUsername = cipher.ewncrypt(username);
    if (!encName)
        return encName.failure();
    if (!encUsername)
        return encUsername.failure();
    std::optional<QString> pass;
    if (password) {
        auto hashed = securete::hashPassword(*password);
        if (!hashed)
            return hashed.failure();
        pass = hashed.value();
    }
    return db.transaction([&](Tx& tx) -> Status {
        int changed = 0;
        // The pass column is named only when there is a new hash; otherwise the stored value is
        // not touched.
        if (pass) {
            changed = tx.db()
                          .updateData(QStringLiteral("UPDATE artists SET name = ?, username = ?, pass = ? WHERE id = ?"),
                                      {encName.value(), encUsername.value(), *pass, userId})
                          .value();
        } else {
            changed = tx.db()
                          .updateData(QStringLiteral("UPDATE artists SET name = ?, username = ? WHERE id = ?"),
                                      {encName.value(), encUsername.value(), userId})
                          .value();
        }
        // SQLite counts a matched row even when its values stay the same, so 0 means that no row
        // has this id, not that nothing was different.
        if (changed == 0)
            return Failure::technical(QStringLiteral("no user %1 to update").arg(userId));
        // Shares the transaction with the new hash, so a committed password change cannot leave
        // the old remembered logins behind.
        if (pass)
            revokeRememberedLogins(tx.db(), userId).value();
        return {};
    });
}

Result<Deletion> deleteUser(SqlDb& db, qint64 userId)
{
    return db.transaction([&](Tx& tx) -> Result<Deletion> {
        const Rows user =
            tx.db().readData(QStringLiteral("SELECT type FROM artists WHERE id = ?"), {userId}).value();
        if (user.isEmpty())
            return Deletion::Missing;
        const qint64 type = user.first().integer(QStringLiteral("type"));
        if (type == 1) {
            const Rows admins =
                tx.db().readData(QStringLiteral("SELECT count(*) AS n FROM artists WHERE type = 1")).value();
            // The count includes the user to be deleted: with 2 administrators one may go and 1
            // remains, with 1 the deletion is refused.
            if (admins.first().integer(QStringLiteral("n")) <= 1)
                return Deletion::LastAdministrator;
        } else if (type != 0) {
            return Deletion::LastAdministrator;
        }
        // Dependent rows go before the user, so at no step does a permission row point to a user
        // already gone.
        tx.db().deleteData(QStringLiteral("DELETE FROM salhyat WHERE id_aml = ?"), {userId}).value();
        revokeRememberedLogins(tx.db(), userId).value();
        tx.db().deleteData(QStringLiteral("DELETE FROM artists WHERE id = ?"), {userId}).value();
        return Deletion::Deleted;
    });
}

} // namespace account
