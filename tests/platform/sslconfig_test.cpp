/*
 * Loads the program's own certificate and checks where it counts as an authority: in the backend's
 * configuration, with peer verification on, and not in Qt's default one.
 */
#include "base/assets.h"
#include "platform/sslconfig.h"

#include <gtest/gtest.h>

namespace {

TEST(SslConfig, ProgramCertificateIsTrustedOnlyInTheBackendConfiguration)
{
    assets::setRoots({});
    ASSERT_TRUE(sslconfig::loadProgramCertificate().ok());
    const QList<QSslCertificate> ours = sslconfig::programCertificates();
    // first() below needs a non-empty list.
    ASSERT_FALSE(ours.isEmpty());

    const QSslConfiguration backend = sslconfig::forBackend();
    EXPECT_TRUE(backend.caCertificates().contains(ours.first()));
    EXPECT_EQ(backend.peerVerifyMode(), QSslSocket::VerifyPeer);
    // The process-wide default stays as the system has it.
    EXPECT_FALSE(QSslConfiguration::defaultConfiguration().caCertificates().contains(ours.first()));
}

} // namespace
