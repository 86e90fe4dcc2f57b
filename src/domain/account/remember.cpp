/*
 * Ties a workstation to a user through a random token: the preferences hold the token itself, the
 * table artists_remember its hash with the user's id. rememberUser() replaces the pair,
 * isRemembered() compares the two sides, and the other two functions remove it for one workstation
 * or for one user.
 */
#include "domain/account/remember.h"

#include "base/prefs.h"
#include "data/selsec.h"
#include "data/sqldb.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <array>

namespace account {
namespace {

const QString tokenKey = QStringLiteral("moadtoken");

QString hashOf(const QString& token)
{
    return QString::fromLatin1(QCryptographicHash::hash(token.toLatin1(), QCryptographicHash::Sha256).toHex());
}

QString newToken()
{
    // Eight words of 32 bits make 32 random bytes, which become 44 characters of Base64.
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(words.data()), qsizetype(sizeof(words))).toBase64());
}

} // namespace

Status rememberUser(SqlDb& db, qint64 userId)
{
    if (Status s = selsec::createRememberTable(db); !s)
        return s;
    const QString token = newToken();
    const QString old = prefs::textOr(tokenKey, QString());
    Status stored = db.transaction([&](Tx& tx) {
        // The old token's row goes in the same transaction that adds the new one, so repeated
        // logins here do not pile up rows.
        if (!old.isEmpty())
            tx.db().deleteData(QStringLiteral("DELETE FROM artists_remember WHERE tokenhash = ?"), {hashOf(old)}).value();
        tx.db()
            .insertData(QStringLiteral("INSERT INTO artists_remember (tokenhash, id_aml) VALUES (?, ?)"),
                        {hashOf(token), userId})
            .value();
    });
    if (!stored)
        return stored;
    // Stored only after the data file has accepted the hash; a failed transaction leaves the old
    // token in the preferences.
    prefs::setText(tokenKey, token);
    prefs::flush();
    return {};
}

bool isRemembered(SqlDb& db, qint64 userId)
{
    const QString token = prefs::textOr(tokenKey, QString());
    if (token.isEmpty())
        return false;
    auto rows = db.readData(QStringLiteral("SELECT 1 FROM artists_remember WHERE tokenhash = ? AND id_aml = ?"),
                            {hashOf(token), userId});
    return rows.ok() && !rows.value().isEmpty();
}

void forgetThisWorkstation(SqlDb& db)
{
    const QString token = prefs::textOr(tokenKey, QString());
    if (token.isEmpty())
        return;
    // A file without the table holds no token to drop.
    (void)db.deleteData(QStringLiteral("DELETE FROM artists_remember WHERE tokenhash = ?"), {hashOf(token)});
    prefs::remove(tokenKey);
    prefs::flush();
}

Status revokeRememberedLogins(SqlDb& db, qint64 userId)
{
    // Makes sure the table is there, so that the delete does not fail on a file without it. Other
    // workstations keep their tokens in the preferences, but isRemembered() then finds no row for
    // them.
    if (Status s = selsec::createRememberTable(db); !s)
        return s;
    auto n = db.deleteData(QStringLiteral("DELETE FROM artists_remember WHERE id_aml = ?"), {userId});
    if (!n)
        return n.failure();
    return {};
}

} // namespace account
