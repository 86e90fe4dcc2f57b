/*
 * Turns the published manifest text into a Manifest that the rest of the update can act on.
 * readSigned() passes the raw bytes through verifySignature() first and parses them after that,
 * then refuses the manifest at the first field that fails its check. The key comes from
 * publicKey(), and fileSha256() gives the hash to compare a stored file with.
 */
#include "platform/update/manifest.h"

#include "base/config.h"
#include "platform/getversion.h"
#include "platform/hosted/answer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <openssl/evp.h>

#include <memory>

namespace update {
namespace {

Failure refused(const QString& why)
{
    return Failure::ofKey(QStringLiteral("updateNotVerified"), why);
}

} // namespace

Result<QByteArray> publicKey()
{
    // Outer whitespace is dropped, but any other character outside Base64 fails the decoding
    // instead of being skipped. 32 key bytes make 44 characters of text.
    const QByteArray text = config::value(QStringLiteral("UPDATE_PUBLIC_KEY")).toLatin1().trimmed();
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (text.isEmpty() || !decoded || decoded.decoded.size() != 32)
        return refused(QStringLiteral("UPDATE_PUBLIC_KEY missing or not 32 bytes of Base64"));
    return decoded.decoded;
}

bool verifySignature(const QByteArray& message, const QByteArray& signature, const QByteArray& key)
{
    // The lengths are checked first because OpenSSL gets raw pointers with them.
    if (key.size() != 32 || signature.size() != 64)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                                    size_t(key.size())),
        &EVP_PKEY_free);
    if (!pkey)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 hashes the message itself, so no digest is named here and the message is verified in
    // one call.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return false;
    // OpenSSL answers 1 for a match and 0 or a negative value otherwise, so the result must be
    // compared with 1 and not used as a truth value.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char*>(message.constData()),
                            size_t(message.size()))
           == 1;
}

Result<Manifest> readSigned(const QByteArray& manifest, const QByteArray& signatureText, const QByteArray& key)
{
    const auto signature =
        QByteArray::fromBase64Encoding(signatureText.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    // The signature covers the exact bytes, so even a changed space or line end in the manifest is
    // refused. Only the signature text is trimmed.
    if (!signature || !verifySignature(manifest, signature.decoded, key))
        return refused(QStringLiteral("manifest signature invalid"));
    // Text that is not a JSON object gives an empty object, and missing fields give empty values
    // or 0, which the checks below have to catch.
    const QJsonObject o = QJsonDocument::fromJson(manifest).object();
    Manifest m;
    m.version = o.value(QLatin1String("version")).toString();
    m.url = QUrl(o.value(QLatin1String("url")).toString(), QUrl::StrictMode);
    m.size = qint64(o.value(QLatin1String("size")).toDouble(0));
    const QString hex = o.value(QLatin1String("sha256")).toString();
    m.sha256 = QByteArray::fromHex(hex.toLatin1());
    if (!getversion::isVersion(m.version))
        return refused(QStringLiteral("manifest version unreadable"));
    const bool secure = m.url.scheme() == QLatin1String("https");
    if (!m.url.isValid() || m.url.host().isEmpty() || !(secure || (m.url.scheme() == QLatin1String("http")
                                                                   && hosted::isLoopback(m.url))))
        return refused(QStringLiteral("manifest address refused"));
    if (m.size <= 0)
        return refused(QStringLiteral("manifest size missing"));
    // fromHex() skips characters that are not hex digits, so both lengths are tested: 64
    // characters with two such among them decode to 31 bytes and are refused.
    if (hex.size() != 64 || m.sha256.size() != 32)
        return refused(QStringLiteral("manifest hash unreadable"));
    return m;
}

// Both failures give an empty array, while an empty file still gives a 32-byte hash, so a caller
// can tell them apart.
QByteArray fileSha256(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        return {};
    return hash.result();
}

} // namespace update
