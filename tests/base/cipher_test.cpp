// The users cipher must match the records older versions wrote byte for
// byte (AES-128-CBC, PKCS7, key = IV, Base64); the expected texts below were
// made with the openssl command line, not with this code.
#include "base/cipher.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Sixteen ASCII characters, so sixteen bytes in UTF-8, the length fromKeyText accepts.
const QString testKey = QStringLiteral("0123456789abcdef");

// Takes value() without asking ok(), so the key passed in must be a valid one.
// KeyMustBeSixteenBytes calls fromKeyText itself for that reason.
securete::Cipher testCipher(const QString& key = testKey)
{
    return securete::Cipher::fromKeyText(key).value();
}

struct Vector {
    const char* name;
    QString key;
    QString plain;
    QString cipherText;
};

TEST(CipherTest, KnownAnswersBothWays)
{
    // PKCS7 fills up to the next whole block of 16 bytes: "admin" gets 11 bytes of padding, and
    // the empty text a full block of 16. The Arabic text has nine two-byte letters and a blank, 19
    // bytes in UTF-8, and so takes two blocks.
    const Vector vectors[] = {
        {"empty text is one block of padding", testKey, QString(), QStringLiteral("7Uf+4FRcP6fdBw1EuG6Y2Q==")},
        {"short ascii", testKey, QStringLiteral("admin"), QStringLiteral("0bfPC68vdB69vK516zf/Ig==")},
        {"arabic, two blocks", testKey, QStringLiteral("مدير المحل"),
         QStringLiteral("G8cFSqRp/N5AtJf+5uxislr2zMaQ9xgJ3g/YOP4cOxI=")},
        {"other key", QStringLiteral("Kx9#pL2vQ7mW4tZa"), QStringLiteral("admin"),
         QStringLiteral("6MRCKSrNtPozbJx48V5Z/Q==")},
        {"blank inside", QStringLiteral("Kx9#pL2vQ7mW4tZa"), QStringLiteral("secret 1"),
         QStringLiteral("B1nD3YyMMqiBCbmHa7TCfQ==")},
    };
    for (const Vector& v : vectors) {
        SCOPED_TRACE(v.name);
        const securete::Cipher c = testCipher(v.key);
        EXPECT_EQ(c.ewncrypt(v.plain).value(), v.cipherText);
        EXPECT_EQ(c.decrypt(v.cipherText).value(), v.plain);
    }
}

// With the key as IV nothing random enters, so two calls must agree. The second check shows that
// case is not folded before encryption.
TEST(CipherTest, SameTextAlwaysGivesSameCipherText)
{
    const securete::Cipher c = testCipher();
    EXPECT_EQ(c.ewncrypt(QStringLiteral("كاشير 1")).value(), c.ewncrypt(QStringLiteral("كاشير 1")).value());
    EXPECT_NE(c.ewncrypt(QStringLiteral("Admin")).value(), c.ewncrypt(QStringLiteral("admin")).value());
}

// The rows break at different points: characters outside the Base64 alphabet, three decoded bytes
// where a block needs sixteen, and a whole block written under another key. That block is the
// "other key" answer from KnownAnswersBothWays, read here with testKey.
TEST(CipherTest, DecryptRefusesWhatIsNoCipherTextOfTheKey)
{
    const securete::Cipher c = testCipher();
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"empty", QString()},
        {"not base64", QStringLiteral("@@not base64@@")},
        {"not whole blocks", QStringLiteral("AAAA")},
        {"written under another key", QStringLiteral("6MRCKSrNtPozbJx48V5Z/Q==")},
        {"a password hash", QStringLiteral("pbkdf2$sha256$1000$AAAA$AAAA")},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        EXPECT_FALSE(c.decrypt(t.text).ok());
    }
}

TEST(CipherTest, KeyMustBeSixteenBytes)
{
    // Fifteen and seventeen bytes, one to either side of the accepted length.
    EXPECT_FALSE(securete::Cipher::fromKeyText(QStringLiteral("0123456789abcde")).ok());
    EXPECT_FALSE(securete::Cipher::fromKeyText(QStringLiteral("0123456789abcdefg")).ok());
    // Sixteen characters, but more than sixteen bytes in UTF-8.
    EXPECT_FALSE(securete::Cipher::fromKeyText(QStringLiteral("0123456789abcdeé")).ok());
    // The failure is recognised by its key, not by a message text.
    EXPECT_EQ(securete::Cipher::fromKeyText(QString()).failure().key, QStringLiteral("usersCipherKeyInvalid"));
}

TEST(PasswordHashTest, VerifiesOnlyTheRightPassword)
{
    // The count of 1000 keeps the test quick. It is stored inside the text, so verifyPassword
    // needs no count of its own.
    const QString stored = securete::hashPassword(QStringLiteral("كلمة سر 1"), 1000).value();
    EXPECT_TRUE(securete::isPasswordHash(stored));
    EXPECT_TRUE(securete::verifyPassword(QStringLiteral("كلمة سر 1"), stored));
    // A trailing blank counts as part of the password: nothing is trimmed before comparing.
    for (const QString& wrong : {QStringLiteral("كلمة سر 1 "), QStringLiteral("كلمة سر"), QString()})
        EXPECT_FALSE(securete::verifyPassword(wrong, stored)) << wrong.toStdString();
}

TEST(PasswordHashTest, EachHashHasItsOwnSalt)
{
    // Same password and same count, so the salt is what makes the two texts differ.
    const QString a = securete::hashPassword(QStringLiteral("1234"), 1000).value();
    const QString b = securete::hashPassword(QStringLiteral("1234"), 1000).value();
    EXPECT_NE(a, b);
    EXPECT_TRUE(securete::verifyPassword(QStringLiteral("1234"), b));
}

TEST(PasswordHashTest, NewHashesUseTheFullIterationCount)
{
    // No count is passed here, so this pins the default, and the check below runs at that full
    // cost.
    const QString stored = securete::hashPassword(QStringLiteral("1234")).value();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2$sha256$310000$"))) << stored.toStdString();
    EXPECT_TRUE(securete::verifyPassword(QStringLiteral("1234"), stored));
}

TEST(PasswordHashTest, MalformedOrForeignTextsNeverVerify)
{
    const QString good = securete::hashPassword(QStringLiteral("1234"), 1000).value();
    // Splitting at '$' gives the name, the digest, the count, the salt and the hash, in that
    // order. Reusing the real salt and hash below leaves just the altered field to make a row
    // fail.
    const QStringList parts = good.split(QLatin1Char('$'));
    const QString salt = parts[3];
    const QString hash = parts[4];
    const struct {
        const char* name;
        QString stored;
    } cases[] = {
        {"old cipher text of the password", testCipher().ewncrypt(QStringLiteral("1234")).value()},
        {"empty", QString()},
        {"missing hash", QStringLiteral("pbkdf2$sha256$1000$") + salt},
        {"iterations too low", QStringLiteral("pbkdf2$sha256$1$%1$%2").arg(salt, hash)},
        {"iterations not a number", QStringLiteral("pbkdf2$sha256$many$%1$%2").arg(salt, hash)},
        {"other iterations than hashed", QStringLiteral("pbkdf2$sha256$1001$%1$%2").arg(salt, hash)},
        {"short hash", QStringLiteral("pbkdf2$sha256$1000$%1$AAAA").arg(salt)},
        {"other algorithm", QStringLiteral("pbkdf2$sha1$1000$%1$%2").arg(salt, hash)},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        EXPECT_FALSE(securete::verifyPassword(QStringLiteral("1234"), t.stored));
    }
    // Index 0 must stay the old cipher text: this line checks that such a record is told apart
    // from a password hash.
    EXPECT_FALSE(securete::isPasswordHash(cases[0].stored));
}

} // namespace
