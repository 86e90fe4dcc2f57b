#pragma once

#include "base/result.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

// The signed description of a published installer: what it is, where it
// lies, how long it is and its SHA-256. Nothing is downloaded or started
// unless this text carries a valid signature of the publisher's key.
namespace update {

struct Manifest {
    QString version;
    QUrl url;
    qint64 size = 0;
    QByteArray sha256; // 32 bytes
};

// The publisher's Ed25519 public key: the configuration's UPDATE_PUBLIC_KEY,
// Base64 of the 32 raw key bytes.
Result<QByteArray> publicKey();

// True when `signature` (64 bytes) is the Ed25519 signature of exactly
// `message` under the raw 32-byte `key`.
bool verifySignature(const QByteArray& message, const QByteArray& signature, const QByteArray& key);

// Checks the signature (Base64 text, as published beside the manifest), then
// reads the manifest: a version, an https address (http only to a loopback
// host), a size above 0 and a hex SHA-256.
Result<Manifest> readSigned(const QByteArray& manifest, const QByteArray& signatureText, const QByteArray& key);

// The SHA-256 of a file on disk, read in blocks; empty when it cannot be read.
QByteArray fileSha256(const QString& path);

} // namespace update
