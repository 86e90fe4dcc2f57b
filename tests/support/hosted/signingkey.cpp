/*
 * Makes throwaway Ed25519 keys with OpenSSL and the signed-update inputs around them: signatures,
 * manifests and a configuration file. A test passes publicKeyBase64 through loadConfig and signs
 * the exact manifest bytes, since any changed byte breaks the signature.
 */
#include "support/hosted/signingkey.h"

#include "base/config.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>
#include <openssl/evp.h>

namespace support {

SigningKey::SigningKey()
{
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY* key = nullptr;
    if (ctx && EVP_PKEY_keygen_init(ctx) == 1)
        EVP_PKEY_keygen(ctx, &key);
    EVP_PKEY_CTX_free(ctx);
    m_key = key;
    // A failed step above leaves the key null, which is reported here.
    EXPECT_NE(m_key, nullptr);
}

SigningKey::~SigningKey()
{
    EVP_PKEY_free(static_cast<EVP_PKEY*>(m_key));
}

QByteArray SigningKey::publicKeyBase64() const
{
    QByteArray raw(32, '\0');
    size_t len = size_t(raw.size());
    EVP_PKEY_get_raw_public_key(static_cast<EVP_PKEY*>(m_key), reinterpret_cast<unsigned char*>(raw.data()), &len);
    return raw.toBase64();
}

QByteArray SigningKey::sign(const QByteArray& message) const
{
    QByteArray sig(64, '\0');
    size_t len = size_t(sig.size());
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // No digest is named because Ed25519 hashes internally; it also takes the whole message in one
    // call.
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, static_cast<EVP_PKEY*>(m_key));
    EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &len,
                   reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size()));
    EVP_MD_CTX_free(ctx);
    return sig.toBase64();
}

// Size and hash both come from `bytes`, so altering the installer afterwards makes the manifest
// disagree with it.
QByteArray manifestFor(const QString& version, const QString& url, const QByteArray& bytes)
{
    return QJsonDocument(QJsonObject{{"version", version},
                                     {"url", url},
                                     {"size", double(bytes.size())},
                                     {"sha256", QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())}})
        .toJson(QJsonDocument::Compact);
}

void loadConfig(const QTemporaryDir& dir, const QList<QPair<QString, QString>>& values)
{
    QFile f(dir.filePath(QStringLiteral("hosted-test.env")));
    // A failed assertion only leaves this function; the calling test runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("USERS_CIPHER_KEY=0123456789abcdef\n");
    // One KEY=value line each, as UTF-8.
    for (const auto& [key, value] : values)
        f.write((key + QLatin1Char('=') + value + QLatin1Char('\n')).toUtf8());
    f.close();
    ASSERT_TRUE(config::loadFrom(f.fileName()).ok());
}

} // namespace support
