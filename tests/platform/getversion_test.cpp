// The version check: versions compared part by part, the published file read
// from the update host of its own configuration key.
#include "platform/getversion.h"
#include "support/hosted/await.h"
#include "support/hosted/fakebackend.h"
#include "support/hosted/signingkey.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

namespace {

// Missing trailing parts count as zero, so 1.2 equals 1.2.0 and 1 equals 1.0.0.0. Parts compare as
// numbers, which puts 1.10.0 above 1.9.9. White space around the text is ignored, but a text such
// as 1.2.4-beta or v1.2.4 ranks below the installed version, and junk against 0.0.0 gives 0, so a
// malformed file does not pass for an update.
TEST(GetVersion, VersionsAreComparedPartByPart)
{
    const struct {
        const char* installed;
        const char* published;
        // The result is seen from the installed version: -1 means the published one is newer.
        int result;
    } cases[] = {
        {"1.2.3", "1.2.4", -1},     {"1.2.3", "1.2.3", 0},   {"1.2.3", "1.2.2", 1},
        {"1.9.9", "1.10.0", -1},    {"2.0.0", "1.10.0", 1},  {"1.2", "1.2.0", 0},
        {"1.2.10", "1.3.0", -1},    {"1.0.5", "1.0.6", -1},  {"1.2.3", "1.2.4\n", -1},
        {"1.2.3", " 1.2.4 ", -1},   {"1.2.3", "v1.2.4", 1},  {"1.2.3", "", 1},
        {"1.2.3", "1.2.4-beta", 1}, {"1.2.3", "1..4", 1},    {"1.2.3", "<html>404</html>", 1},
        {"0.0.0", "junk", 0},       {"1.0.0.1", "1.0.0", 1}, {"1", "1.0.0.0", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getversion::compareVersions(QString::fromUtf8(c.installed), QString::fromUtf8(c.published)), c.result)
            << c.installed << " vs " << c.published;
    }
}

class PublishedVersion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application version is global to the process, so it is kept here and put back in
        // TearDown for the tests that follow.
        m_version = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.5"));
        // The .invalid domain never resolves, so a check that used BASE_URL instead of
        // UPDATE_BASE_URL could not get the expected file.
        support::loadConfig(dir, {{QStringLiteral("UPDATE_BASE_URL"), backend.baseUrl()},
                                  {QStringLiteral("BASE_URL"), QStringLiteral("https://shop-backend.invalid")}});
    }
    void TearDown() override { QCoreApplication::setApplicationVersion(m_version); }

    QString published()
    {
        // "none" stands for a callback that never came and differs from "0.0.0", the answer to a
        // failed fetch.
        return support::await<QString>([&](auto done) { getversion::runExecutable(network, done); }).value_or("none");
    }
    int check()
    {
        // 99 lies outside -1, 0 and 1, so a missing answer cannot match a comparison result.
        return support::await<int>([&](auto done) { getversion::checkUpdates(network, done); }).value_or(99);
    }

    QString m_version;
    QTemporaryDir dir;
    support::FakeBackend backend;
    QNetworkAccessManager network;
    const QString path = QStringLiteral("/storage/v1/object/public/updates/versec.txt");
};

TEST_F(PublishedVersion, TheFileOnTheUpdateHostDecidesAndAnyFailureReadsAsNoVersion)
{
    backend.setFile(path, "1.0.6\n");
    EXPECT_EQ(published(), QStringLiteral("1.0.6\n"));
    EXPECT_EQ(check(), -1);
    // One plain GET, without the backend's key.
    ASSERT_EQ(backend.requestsTo(path).size(), 2);
    // One request came from published() and one from check(): each call fetches the file anew.
    EXPECT_EQ(backend.requests().first().method, "GET");
    EXPECT_TRUE(backend.requests().first().header("apikey").isEmpty());
    EXPECT_TRUE(backend.requests().first().header("authorization").isEmpty());

    backend.setFile(path, "1.0.5");
    EXPECT_EQ(check(), 0);

    // A body of 1000 digits is far longer than a version and is answered like a failed fetch.
    backend.setFile(path, QByteArray(1000, '1'));
    EXPECT_EQ(published(), QStringLiteral("0.0.0"));

    support::Scripted missing;
    missing.status = 404;
    missing.body = R"({"statusCode":"404","error":"not_found","message":"Object not found"})";
    backend.script("GET", path, missing);
    EXPECT_EQ(published(), QStringLiteral("0.0.0"));

    // No update host configured: no request at all.
    support::loadConfig(dir, {});
    // The record is emptied after the reload, so the last check counts only what the two calls
    // below send.
    backend.clearRequests();
    EXPECT_EQ(published(), QStringLiteral("0.0.0"));
    // The installed 1.0.5 against the fallback 0.0.0 gives 1, which is not the -1 of an available
    // update.
    EXPECT_EQ(check(), 1);
    EXPECT_TRUE(backend.requests().isEmpty());
}

} // namespace
