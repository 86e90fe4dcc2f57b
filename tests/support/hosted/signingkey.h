#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace support {

// An Ed25519 key pair made for one test, standing in for the publisher's.
class SigningKey {
public:
    SigningKey();
    ~SigningKey();
    SigningKey(const SigningKey&) = delete;
    SigningKey& operator=(const SigningKey&) = delete;

    // Base64 of the 32 raw public-key bytes (the form UPDATE_PUBLIC_KEY takes).
    QByteArray publicKeyBase64() const;
    // Base64 of the signature of exactly `message`.
    QByteArray sign(const QByteArray& message) const;

private:
    void* m_key = nullptr; // EVP_PKEY
};

// A manifest text for an installer of `bytes` at `url`.
QByteArray manifestFor(const QString& version, const QString& url, const QByteArray& bytes);

// Loads a configuration holding these keys (and the users key of the tests)
// from a file in `dir`.
void loadConfig(const QTemporaryDir& dir, const QList<QPair<QString, QString>>& values);

} // namespace support
