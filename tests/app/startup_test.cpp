#include "app/singleinstance.h"
#include "app/startup.h"
#include "base/assets.h"
#include "base/config.h"
#include "support/child.h"
#include "support/modal.h"
#include "ui/shell/mainwindow.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return path;
}

QString uniqueId()
{
    return QStringLiteral("pos_test_") + QUuid::createUuid().toString(QUuid::Id128);
}

// A second start of the program, in its own process.
const bool kSecondStart = support::registerChild("secondStart", [](const QStringList& args) {
    config::setSearchPaths({args.at(0)});
    startup::Options options;
    options.instanceId = args.at(1);
    const startup::Started started = startup::start(args.mid(2), options);
    return started.window ? 3 : started.exitCode;
});

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        assets::setRoots({});
        config::setSearchPaths({});
    }
    void TearDown() override
    {
        assets::setRoots({});
        config::setSearchPaths({});
    }

    // Starts and answers the error dialog if one opens; gives its text.
    startup::Started startCapturingError(QString& errorText)
    {
        support::onNextModal([&](QWidget* d) {
            errorText = support::allLabels(d);
            d->close();
        });
        startup::Options options;
        options.instanceId = uniqueId();
        return startup::start({}, options);
    }

    QTemporaryDir dir;
};

TEST_F(StartupTest, MissingConfigurationStopsWithADialogNamingWhereItWasLooked)
{
    const QString missing = dir.filePath(".env");
    config::setSearchPaths({missing});
    QString error;
    const startup::Started started = startCapturingError(error);
    EXPECT_EQ(started.window, nullptr);
    EXPECT_EQ(started.exitCode, 1);
    EXPECT_TRUE(error.contains(missing)) << error.toStdString();
}

TEST_F(StartupTest, ConfigurationWithoutAnySettingStopsTheStart)
{
    config::setSearchPaths({writeFile(dir, ".env", "# nothing yet\n\n")});
    QString error;
    const startup::Started started = startCapturingError(error);
    EXPECT_EQ(started.window, nullptr);
    EXPECT_EQ(started.exitCode, 1);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(StartupTest, CertificateMissingOrHoldingAPrivateKeyStopsTheStart)
{
    config::setSearchPaths({writeFile(dir, ".env", "BASE_URL=https://example.invalid\n")});
    QTemporaryDir empty;
    QTemporaryDir withKey;
    writeFile(withKey, "lts.pem", "-----BEGIN PRIVATE KEY-----\nMIIB\n-----END PRIVATE KEY-----\n");
    for (const QString& root : {empty.path(), withKey.path()}) {
        SCOPED_TRACE(root.toStdString());
        assets::setRoots({root});
        QString error;
        const startup::Started started = startCapturingError(error);
        EXPECT_EQ(started.window, nullptr);
        EXPECT_EQ(started.exitCode, 1);
        EXPECT_TRUE(error.contains(root)) << error.toStdString();
    }
}

TEST_F(StartupTest, WindowFillsThePrimaryScreenAndKeysFallBackWhenMissing)
{
    config::setSearchPaths({writeFile(dir, ".env", "API_KEY = \"abc\"\nUSERS_CIPHER_KEY=0123456789abcdef\n")});
    QCoreApplication::setApplicationVersion("1.2.3");
    startup::Options options;
    options.instanceId = uniqueId();
    const startup::Started started = startup::start({}, options);
    ASSERT_NE(started.window, nullptr);
    EXPECT_EQ(config::baseUrl(), "default_url");
    EXPECT_EQ(config::apiKey(), "abc");
    EXPECT_EQ(config::usersCipherKey(), "0123456789abcdef");

    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(started.window->windowTitle(), "belvoqpos_sec Version  : 1.2.3 ");
    EXPECT_EQ(started.window->size(), screen);
    EXPECT_EQ(started.window->minimumSize(), screen);
    EXPECT_TRUE(started.window->isVisible());
}

TEST_F(StartupTest, SecondStartHandsItsArgumentsOverAndEndsWithZero)
{
    const QString env = writeFile(dir, ".env", "BASE_URL=https://example.invalid\n");
    config::setSearchPaths({env});
    const QString id = uniqueId();
    startup::Options options;
    options.instanceId = id;
    const startup::Started first = startup::start({}, options);
    ASSERT_NE(first.window, nullptr);
    first.window->showMinimized();
    QSignalSpy received(first.guard.get(), &SingleInstance::messageReceived);

    support::ChildProcess second("secondStart", {env, id, "--open", "نص"});
    EXPECT_EQ(second.wait(), 0) << second.output().toStdString();

    ASSERT_TRUE(received.wait(5000) || received.count() > 0);
    EXPECT_EQ(received.first().first().toStringList(), (QStringList{"--open", "نص"}));
    EXPECT_FALSE(first.window->isMinimized());
    EXPECT_TRUE(first.window->isVisible());
}

TEST(SingleInstance, ASocketLeftByACrashedInstanceDoesNotBlockTheNextStart)
{
    const QString id = uniqueId();
    {
        // Leave a socket file behind without a server on it.
        QFile stale(SingleInstance::serverName(id));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    SingleInstance guard(id);
    EXPECT_TRUE(guard.claim({}));
    SingleInstance other(id);
    EXPECT_FALSE(other.claim({}));
}

} // namespace
