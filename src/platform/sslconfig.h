#pragma once

#include "base/result.h"

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>

// The program's own certificate (the asset "assets/lts.pem"). It is trusted
// only for the requests that need it (the hosted backend), never added to the
// process's default set, so it cannot vouch for any other host.
namespace sslconfig {

// Reads the certificates of a PEM file. Fails when the file is missing, holds
// no certificate, or holds a private key (which must never ship).
Result<QList<QSslCertificate>> readCertificates(const QString& pemFile);

// Reads the asset and keeps its certificates for forBackend().
Status loadProgramCertificate();
QList<QSslCertificate> programCertificates();

// The SSL configuration of the hosted backend's requests: the system's
// roots plus the program's certificates, with the peer always verified.
QSslConfiguration forBackend();

} // namespace sslconfig
