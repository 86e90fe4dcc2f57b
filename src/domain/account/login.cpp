#include "domain/account/login.h"

#include "base/cipher.h"
#include "base/pos.h"
#include "data/sqldb.h"
#include "domain/account/access.h"
#include "domain/account/loginprefs.h"
#include "domain/account/loginthrottle.h"
#include "domain/account/permissions.h"
#include "domain/account/remember.h"
#include "domain/account/shoplock.h"
#include "domain/account/users.h"

#include <QDateTime>
#include <QDebug>

namespace account {
namespace {

// Re-stores a password still held in the old enciphered form as a hash. The
// update only applies while the row still holds what was compared, so a
// change made meanwhile elsewhere is kept.
void upgradePassword(SqlDb& db, qint64 userId, const QString& oldStored, const QString& password)
{
    auto hashed = securete::hashPassword(password);
    if (!hashed) {
        qWarning() << "password upgrade:" << hashed.failure().detail;
        return;
    }
    auto n = db.updateData(QStringLiteral("UPDATE artists SET pass = ? WHERE id = ? AND pass = ?"),
                           {hashed.value(), userId, oldStored});
    if (!n)
        qWarning() << "password upgrade:" << n.failure().detail;
}

// A hash no password matches, at the iterations of new hashes: an unknown
// name costs the same derivation as a known one.
QString stand_inHash()
{
    static const QString hash = QStringLiteral("pbkdf2$sha256$%1$%2$%3")
                                    .arg(securete::passwordIterations)
                                    .arg(QString::fromLatin1(QByteArray(16, '\x5a').toBase64()),
                                         QString::fromLatin1(QByteArray(32, '\0').toBase64()));
    return hash;
}

QString displayName(const securete::Cipher& cipher, const Row& user)
{
    return cipher.decrypt(user.text(QStringLiteral("name"))).valueOr(QString());
}

} // namespace

std::optional<Row> getuser(SqlDb& db, const securete::Cipher& cipher, const QString& username,
                           const QString& password)
{
    auto encName = cipher.ewncrypt(username);
    if (!encName)
        return std::nullopt;
    auto rows = db.readData(QStringLiteral("SELECT * FROM artists WHERE username = ?"), {encName.value()});
    if (!rows) {
        (void)securete::verifyPassword(password, stand_inHash());
        return std::nullopt;
    }
    std::optional<QString> encPass;
    bool hashed = false;
    for (const Row& row : rows.value()) {
        const QString stored = row.text(QStringLiteral("pass"));
        if (securete::isPasswordHash(stored)) {
            hashed = true;
            if (securete::verifyPassword(password, stored))
                return row;
            continue;
        }
        if (!encPass) {
            auto e = cipher.ewncrypt(password);
            if (!e)
                return std::nullopt;
            encPass = e.value();
        }
        if (stored == *encPass) {
            upgradePassword(db, row.integer(QStringLiteral("id")), stored, password);
            return row;
        }
    }
    // Nobody of that name (or only old-form passwords): one derivation all
    // the same, so the answer's time tells no name apart.
    if (!hashed)
        (void)securete::verifyPassword(password, stand_inHash());
    return std::nullopt;
}

LoginCheck attemptLogin(SqlDb& db, const securete::Cipher& cipher, const QString& username, const QString& password)
{
    return attemptLogin(db, cipher, username, password, QDateTime::currentSecsSinceEpoch());
}

LoginCheck attemptLogin(SqlDb& db, const securete::Cipher& cipher, const QString& username, const QString& password,
                        qint64 now)
{
    if (username.isEmpty() || password.isEmpty())
        return LoginCheck::MissingFields;
    // While the name waits, the password is not even looked at.
    if (secondsToWait(db, username, now) > 0)
        return LoginCheck::Waiting;
    const std::optional<Row> user = getuser(db, cipher, username, password);
    if (!user) {
        auto counted = countFailure(db, username, now);
        if (!counted)
            qWarning() << "failed logins:" << counted.failure().detail;
        return LoginCheck::WrongCredentials;
    }
    clearFailures(db, username);
    handleLoginSuccess(db, cipher, *user);
    // The card that told why it now holds the workstation has reached the
    // administrator it addresses.
    if (pos::typeuser == 1)
        endLockMovedNotice();
    return LoginCheck::LoggedIn;
}

void handleLoginSuccess(SqlDb& db, const securete::Cipher& cipher, const Row& user)
{
    const qint64 id = user.integer(QStringLiteral("id"));
    // The flags come first: the user never acts with an earlier user's rights.
    getsalhyatuser(db, id);
    pos::iduser = id;
    pos::nameuser = displayName(cipher, user);
    pos::typeuser = int(user.integer(QStringLiteral("type")));
    pos::islogin = 1;
    setmoadf(id);
    if (getRememberMeValue()) {
        if (Status s = rememberUser(db, id); !s)
            qWarning() << "remember the user:" << s.failure().detail;
    } else {
        forgetThisWorkstation(db);
    }
}

LoginStart startLogin(SqlDb& db, const securete::Cipher& cipher)
{
    const qint64 last = getmoadfid().value_or(0);
    const bool remember = getRememberMeValue();
    if (pos::islogin != 0)
        return LoginStart::AlreadyLoggedIn;
    if (remember && last != 0 && rememberedLogin(db, cipher, last))
        return LoginStart::Remembered;
    // Nobody to log in: the file works without a login.
    if (!anyUser(db))
        return LoginStart::NoUsers;
    return LoginStart::ShowDialog;
}

bool rememberedLogin(SqlDb& db, const securete::Cipher& cipher, qint64 lastUser)
{
    const Rows rows = readRowid(db, lastUser);
    if (rows.isEmpty() || !isRemembered(db, lastUser))
        return false;
    const Row& user = rows.first();
    getsalhyatuser(db, lastUser);
    pos::typeuser = int(user.integer(QStringLiteral("type")));
    pos::iduser = lastUser;
    setmoadf(lastUser);
    pos::nameuser = displayName(cipher, user);
    return true;
}

void logout(SqlDb& db)
{
    setmoadf(0);
    forgetThisWorkstation(db);
    pos::nameuser.clear();
    pos::iduser = 0;
    pos::islogin = 0;
    pos::typeuser = 0;
    clearPermissionFlags();
}

bool refreshDisplayName(SqlDb& db, const securete::Cipher& cipher)
{
    const Row user = getmoid(db);
    const QString stored = user.text(QStringLiteral("name"));
    if (stored.isEmpty()) {
        pos::nameuser.clear();
        return true;
    }
    auto name = cipher.decrypt(stored);
    if (!name)
        return false;
    pos::nameuser = name.value();
    return true;
}

} // namespace account
