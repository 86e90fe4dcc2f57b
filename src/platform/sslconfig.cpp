/*
 * Loads extra certificates from a PEM asset into one process-wide list and builds SSL
 * configurations that accept them beside the default roots. loadProgramCertificate has to run
 * before forBackend, since a configuration takes the list as it stands when it is made.
 */
#include "platform/sslconfig.h"

#include "base/assets.h"

#include <QFile>

namespace sslconfig {
namespace {

QList<QSslCertificate>& kept()
{
    static QList<QSslCertificate> certificates;
    return certificates;
}

} // namespace

Result<QList<QSslCertificate>> readCertificates(const QString& pemFile)
{
    QFile f(pemFile);
    if (pemFile.isEmpty() || !f.open(QIODevice::ReadOnly))
        return Failure::ofKey(QStringLiteral("certificateMissing"), pemFile);
    const QByteArray pem = f.readAll();
    // Tested on the raw text, because the certificate parser skips other PEM blocks and would not
    // report a key.
    if (pem.contains("PRIVATE KEY"))
        return Failure::ofKey(QStringLiteral("certificateHasPrivateKey"), pemFile);
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(pem, QSsl::Pem);
    if (certificates.isEmpty())
        return Failure::ofKey(QStringLiteral("certificateMissing"), pemFile + QStringLiteral(": no certificate"));
    return certificates;
}

Status loadProgramCertificate()
{
    const QString file = assets::path(QStringLiteral("assets/lts.pem"));
    if (file.isEmpty()) {
        return Failure::ofKey(QStringLiteral("certificateMissing"),
            QStringLiteral("assets/lts.pem not found in: ") + assets::roots().join(QStringLiteral(", ")));
    }
    auto certificates = readCertificates(file);
    if (!certificates.ok())
        return certificates.failure();
    // Reached only on success, so a failed load keeps the earlier list; a repeated load replaces
    // it.
    kept() = certificates.value();
    return {};
}

QList<QSslCertificate> programCertificates()
{
    return kept();
}

QSslConfiguration forBackend()
{
    // Works on a copy, so the process default stays unchanged.
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> roots = conf.caCertificates();
    roots += kept();
    conf.setCaCertificates(roots);
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return conf;
}

} // namespace sslconfig
