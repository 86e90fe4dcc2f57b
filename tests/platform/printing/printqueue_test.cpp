// A print to a printer the print service will not take is reported, with
// the cause: a private CUPS scheduler on a socket of its own, started and
// stopped by the test, with one queue, refusing jobs, then removed, then
// the scheduler stopped.
#include "platform/printing/printerapp.h"
#include "platform/printing/printqueue.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#if __has_include(<cups/cups.h>)
#include <cups/cups.h>
#define POS_TEST_CUPS 1
#endif

namespace {

#ifdef POS_TEST_CUPS

constexpr int waitMs = 15000;

class PrintQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        m_lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")});
        m_reject = QStandardPaths::findExecutable(QStringLiteral("cupsreject"), {QStringLiteral("/usr/sbin")});
        ASSERT_FALSE(m_cupsd.isEmpty() || m_lpadmin.isEmpty() || m_reject.isEmpty())
            << "the CUPS scheduler and its tools are missing (scripts/setup installs them)";
        ASSERT_TRUE(m_dir.isValid());
        const QString d = m_dir.path();
        // A short path: a unix socket's name has room for about 100 bytes.
        m_socket = d + QStringLiteral("/s");
        for (const char* sub : {"root/ppd", "state", "cache", "spool", "tmp", "log"})
            ASSERT_TRUE(QDir().mkpath(d + QLatin1Char('/') + QLatin1String(sub)));
        write(QStringLiteral("root/cupsd.conf"),
              QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                  .arg(m_socket));
        write(QStringLiteral("root/cups-files.conf"),
              QStringLiteral("ServerRoot %1/root\nStateDir %1/state\nCacheDir %1/cache\nRequestRoot %1/spool\n"
                             "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                             "PageLog %1/log/page_log\nFileDevice Yes\nSandboxing Relaxed\n"
                             "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n")
                  .arg(d));
        m_scheduler.setProcessChannelMode(QProcess::MergedChannels);
        m_scheduler.start(m_cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/root/cupsd.conf"),
                                    QStringLiteral("-s"), d + QStringLiteral("/root/cups-files.conf")});
        ASSERT_TRUE(m_scheduler.waitForStarted(waitMs));
        // The scheduler and the print engine's plug-in both ask this server.
        cupsSetServer(m_socket.toUtf8().constData());
        ASSERT_TRUE(QTest::qWaitFor([&] { return tool(m_lpadmin, {QStringLiteral("-p"), QStringLiteral("roll"), QStringLiteral("-E"),
                                                                   QStringLiteral("-v"), QStringLiteral("file:///dev/null")}); },
                                    waitMs))
            << "the private scheduler did not take the queue: " << m_scheduler.readAll().toStdString();
    }

    void TearDown() override
    {
        stopScheduler();
        cupsSetServer(nullptr);
    }

    void stopScheduler()
    {
        if (m_scheduler.state() == QProcess::NotRunning)
            return;
        m_scheduler.terminate();
        if (!m_scheduler.waitForFinished(waitMs)) {
            m_scheduler.kill();
            m_scheduler.waitForFinished(waitMs);
        }
    }

    void write(const QString& name, const QString& text)
    {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }

    // A CUPS tool run against the private scheduler; true when it succeeded.
    bool tool(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, QStringList{QStringLiteral("-h"), m_socket} + args);
        return p.waitForFinished(waitMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    static PrinterRecord roll()
    {
        PrinterRecord r;
        r.url = QStringLiteral("roll");
        r.name = QStringLiteral("Caisse 1");
        return r;
    }

    QTemporaryDir m_dir;
    QString m_socket;
    QString m_cupsd;
    QString m_lpadmin;
    QString m_reject;
    QProcess m_scheduler;
};

TEST_F(PrintQueueTest, EachRefusalOfThePrintServiceSaysItsCause)
{
    EXPECT_EQ(printqueue::state(QStringLiteral("roll")), printqueue::State::Ready);
    const auto ready = printerapp::installedPrinter(roll());
    EXPECT_TRUE(ready.ok()) << ready.failure().detail.toStdString();

    ASSERT_TRUE(tool(m_reject, {QStringLiteral("roll")}));
    EXPECT_EQ(printqueue::state(QStringLiteral("roll")), printqueue::State::NotAccepting);
    const auto refused = printerapp::installedPrinter(roll());
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().key.toStdString(), "printerNotAccepting");
    EXPECT_EQ(refused.failure().detail, QStringLiteral("Caisse 1"));

    ASSERT_TRUE(tool(m_lpadmin, {QStringLiteral("-x"), QStringLiteral("roll")}));
    EXPECT_EQ(printqueue::state(QStringLiteral("roll")), printqueue::State::Gone);
    const auto gone = printerapp::installedPrinter(roll());
    ASSERT_FALSE(gone.ok());
    EXPECT_EQ(gone.failure().key.toStdString(), "printerNotInstalled");

    stopScheduler();
    EXPECT_EQ(printqueue::state(QStringLiteral("roll")), printqueue::State::ServiceDown);
    const auto down = printerapp::installedPrinter(roll());
    ASSERT_FALSE(down.ok());
    EXPECT_EQ(down.failure().key.toStdString(), "printServiceDown");
    EXPECT_EQ(down.failure().detail, QStringLiteral("Caisse 1"));
}

#endif

} // namespace
