/*
 * Enciphers short texts to Base64 and back, and makes and checks salted password hashes. Both
 * cipher directions go through run(), which takes a flag to choose between them; a Cipher is built
 * by fromKeyText, which guarantees the key length that run() relies on. The free ewncrypt and
 * decrypt fetch the key from the configuration at each call, so the configuration has to be loaded
 * before them. Hashing uses no key and works without it. Failures come back in a Result, except in
 * verifyPassword, which answers false.
 */
#include "base/cipher.h"

#include "base/config.h"

#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace securete {
namespace {

// Also the AES block size: run() uses it as room for padding and decrypt to test for whole blocks.
constexpr int keyBytes = 16;
constexpr int saltBytes = 16;
constexpr int hashBytes = 32;
// Bounds on a stored iteration count, so that a damaged row can neither make
// a login take minutes nor pass with a trivial count.
constexpr int minIterations = 1000;
// A count given to hashPassword has to lie within these bounds too, or verifyPassword refuses the
// resulting hash.
constexpr int maxIterations = 10000000;

// Stored hashes are recognised by this exact prefix, so changing it would make verifyPassword
// refuse the existing ones.
const QString hashTag = QStringLiteral("pbkdf2$sha256$");

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Failure cipherFailure(const char* what)
{
    return Failure::technical(QStringLiteral("users cipher: %1").arg(QLatin1String(what)));
}

// One pass of AES-128-CBC with PKCS7 padding, key and vector alike.
Result<QByteArray> run(const QByteArray& key, const QByteArray& input, bool encrypt)
{
    // The smart pointer frees the context on each of the early returns below.
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        return cipherFailure("no cipher context");
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    // OpenSSL reads 16 bytes from k without knowing the array's length, so the key must have been
    // checked before it gets here.
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, k, k, encrypt ? 1 : 0) != 1)
        return cipherFailure("cipher set-up failed");
    // PKCS7 adds 1 to 16 bytes, so one extra block is enough: 5 bytes become 16, and 16 become 32.
    QByteArray out(input.size() + keyBytes, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(input.constData()),
                         int(input.size()))
        != 1)
        return cipherFailure("cipher update failed");
    // Enciphering writes the padded last block here; deciphering checks the padding, which is
    // where a wrong key normally shows up.
    if (EVP_CipherFinal_ex(ctx.get(), o + written, &last) != 1)
        return cipherFailure(encrypt ? "cipher final failed" : "not a cipher text of this key");
    // Cuts off the unused room: 20 bytes enciphered give 16 from the update and 16 from the final
    // step, 32 of the 36 reserved.
    out.truncate(written + last);
    return out;
}

// Gives an empty array on failure; both callers test the size before they use the result.
QByteArray pbkdf2(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray pw = password.toUtf8();
    QByteArray out(hashBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), hashBytes,
                          reinterpret_cast<unsigned char*>(out.data()))
        != 1)
        return {};
    return out;
}

} // namespace

Cipher::Cipher(QByteArray key)
    : m_key(std::move(key))
{
}

Result<Cipher> Cipher::fromKeyText(const QString& keyText)
{
    const QByteArray key = keyText.toUtf8();
    // Bytes are counted, not letters: sixteen letters of which one is "é" make 17 bytes and are
    // refused.
    if (key.size() != keyBytes)
        return Failure::ofKey(QStringLiteral("usersCipherKeyInvalid"),
                              QStringLiteral("users cipher key has %1 bytes, needs 16").arg(key.size()));
    return Cipher(key);
}

Result<QString> Cipher::ewncrypt(const QString& plain) const
{
    auto bytes = run(m_key, plain.toUtf8(), true);
    if (!bytes)
        return bytes.failure();
    return QString::fromLatin1(bytes.value().toBase64());
}

Result<QString> Cipher::decrypt(const QString& cipherText) const
{
    const auto decoded = QByteArray::fromBase64Encoding(cipherText.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // An empty text decodes to zero bytes, which would pass the block test, so it is refused by
    // name. "abcd" is valid Base64 but decodes to 3 bytes and fails that test.
    if (!decoded || cipherText.isEmpty() || decoded.decoded.size() % keyBytes != 0)
        return cipherFailure("not a Base64 cipher text");
    auto bytes = run(m_key, decoded.decoded, false);
    if (!bytes)
        return bytes.failure();
    return QString::fromUtf8(bytes.value());
}

Result<Cipher> configuredCipher()
{
    const QString keyText = config::usersCipherKey();
    if (keyText.isEmpty())
        return Failure::ofKey(QStringLiteral("usersCipherKeyMissing"),
                              QStringLiteral("the configuration holds no users cipher key"));
    return Cipher::fromKeyText(keyText);
}

Result<QString> ewncrypt(const QString& plain)
{
    auto c = configuredCipher();
    if (!c)
        return c.failure();
    return c.value().ewncrypt(plain);
}

Result<QString> decrypt(const QString& cipherText)
{
    auto c = configuredCipher();
    if (!c)
        return c.failure();
    return c.value().decrypt(cipherText);
}

Result<QString> hashPassword(const QString& password, int iterations)
{
    QByteArray salt(saltBytes, Qt::Uninitialized);
    // A fresh salt gives one password a different hash each time, so hashes are checked by
    // recomputing and not by comparing two stored texts.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), saltBytes) != 1)
        return cipherFailure("no random salt");
    const QByteArray hash = pbkdf2(password, salt, iterations);
    if (hash.isEmpty())
        return cipherFailure("password hash failed");
    // The count travels with the hash, so older hashes still verify after the default count
    // changes.
    return hashTag + QString::number(iterations) + QLatin1Char('$') + QString::fromLatin1(salt.toBase64())
        + QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

bool isPasswordHash(const QString& stored)
{
    return stored.startsWith(hashTag);
}

bool verifyPassword(const QString& password, const QString& stored)
{
    if (!isPasswordHash(stored))
        return false;
    // With the tag removed, "310000$salt$hash" splits into exactly three parts.
    const QStringList parts = stored.mid(hashTag.size()).split(QLatin1Char('$'));
    if (parts.size() != 3)
        return false;
    bool ok = false;
    const int iterations = parts[0].toInt(&ok);
    if (!ok || iterations < minIterations || iterations > maxIterations)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[1].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto expected = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The comparison below reads hashBytes bytes from both arrays, so a shorter stored hash has to
    // be refused first.
    if (!salt || !expected || salt.decoded.isEmpty() || expected.decoded.size() != hashBytes)
        return false;
    const QByteArray actual = pbkdf2(password, salt.decoded, iterations);
    if (actual.size() != hashBytes)
        return false;
    return CRYPTO_memcmp(actual.constData(), expected.decoded.constData(), hashBytes) == 0;
}

} // namespace securete
