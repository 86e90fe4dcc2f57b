// Starting with the system through an autostart entry in a folder of the
// test's own: on, read back, off; entries that start something else; the
// quoting of the program's path; writes and removals that fail.
#include "platform/autostartmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder, but AutoStartManager is used through static calls, so
// the folder chosen in SetUp is shared state that outlives the fixture object.
class AutoStartTest : public ::testing::Test {
protected:
    // Only the path is set here and nothing creates the folder, so the first setAutoStart(true)
    // also has to cope with a missing one.
    void SetUp() override { AutoStartManager::useFolder(m_dir.filePath(QStringLiteral("autostart"))); }
    // Clears the override before m_dir deletes its folder; otherwise later tests in this process
    // would inherit a path that is gone.
    void TearDown() override { AutoStartManager::useFolder({}); }

    // A failed ASSERT here returns from this helper only, and the calling test goes on. WriteOnly
    // truncates, so each call replaces the entry before it.
    void writeEntry(const QByteArray& text)
    {
        QDir().mkpath(AutoStartManager::folder());
        // The local QFile flushes and closes when the helper returns, so the entry is complete on
        // disk before the caller reads it.
        QFile f(AutoStartManager::entryPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QTemporaryDir m_dir;
};

TEST_F(AutoStartTest, OnWritesAnEntryThatStartsThisProgramAndOffRemovesIt)
{
    EXPECT_FALSE(AutoStartManager::isAutoStartEnabled());
    ASSERT_TRUE(AutoStartManager::setAutoStart(true).ok());
    ASSERT_TRUE(AutoStartManager::setAutoStart(true).ok()); // twice: the same entry
    EXPECT_TRUE(AutoStartManager::isAutoStartEnabled());
    EXPECT_EQ(QFileInfo(AutoStartManager::entryPath()).fileName(), AutoStartManager::appName() + QStringLiteral(".desktop"));

    QFile f(AutoStartManager::entryPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nType=Application\n")));
    // The path is compared unescaped, so this holds only while the test binary's own path has none
    // of the characters execLine escapes, such as $ or %.
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"") + QCoreApplication::applicationFilePath() + QStringLiteral("\"\n")))
        << text.toStdString();

    ASSERT_TRUE(AutoStartManager::setAutoStart(false).ok());
    EXPECT_FALSE(QFile::exists(AutoStartManager::entryPath()));
    EXPECT_FALSE(AutoStartManager::isAutoStartEnabled());
    EXPECT_TRUE(AutoStartManager::setAutoStart(false).ok()); // nothing to remove is no error
}

TEST_F(AutoStartTest, AnEntryReadsOnOnlyWhenItStartsThisProgram)
{
    // Already quoted and escaped by execLine; the cases that need a bare or half-quoted path build
    // it from applicationFilePath instead.
    const QByteArray self = AutoStartManager::execLine(QCoreApplication::applicationFilePath()).toUtf8();
    const struct {
        const char* name;
        QByteArray text;
        bool on;
    } cases[] = {
        {"this program", "[Desktop Entry]\nExec=" + self + "\n", true},
        {"this program, unquoted", "[Desktop Entry]\nExec=" + QCoreApplication::applicationFilePath().toUtf8() + "\n",
         true},
        {"another program", "[Desktop Entry]\nExec=\"/usr/bin/true\"\n", false},
        {"an empty command", "[Desktop Entry]\nExec=\n", false},
        {"no command", "[Desktop Entry]\nType=Application\n", false},
        {"hidden", "[Desktop Entry]\nExec=" + self + "\nHidden=true\n", false},
        {"switched off", "[Desktop Entry]\nExec=" + self + "\nX-GNOME-Autostart-enabled=false\n", false},
        {"command of another group", "[Desktop Action x]\nExec=" + self + "\n", false},
        {"a quote left open", "[Desktop Entry]\nExec=\"" + QCoreApplication::applicationFilePath().toUtf8() + "\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeEntry(c.text);
        EXPECT_EQ(AutoStartManager::isAutoStartEnabled(), c.on);
    }
}

TEST(AutoStartExecTest, PathsSurviveTheQuotingOfTheExecLine)
{
    // Two layers of escaping apply, seen here through C++ literals. A $ becomes \$ inside the
    // quotes, then the backslash is doubled, giving \\$. One backslash in the path therefore
    // becomes four, while % is simply doubled.
    const struct {
        const char* program;
        const char* line;
    } cases[] = {
        {"/opt/pos/belvoqpos", "\"/opt/pos/belvoqpos\""},
        {"/home/a b/My Shop/pos", "\"/home/a b/My Shop/pos\""},
        {"/tmp/$HOME/`x`/\"q\"", "\"/tmp/\\\\$HOME/\\\\`x\\\\`/\\\\\"q\\\\\"\""},
        {"/tmp/100%/pos", "\"/tmp/100%%/pos\""},
        {"/tmp/back\\slash", "\"/tmp/back\\\\\\\\slash\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const QString program = QString::fromUtf8(c.program);
        EXPECT_EQ(AutoStartManager::execLine(program), QString::fromUtf8(c.line));
        EXPECT_EQ(AutoStartManager::programOf(AutoStartManager::execLine(program)), program);
    }
    // Without quotes the program ends at the first space; with them, leading blanks are skipped,
    // the inner space stays and what follows the closing quote is dropped.
    EXPECT_EQ(AutoStartManager::programOf(QStringLiteral("/usr/bin/pos --start")), QStringLiteral("/usr/bin/pos"));
    EXPECT_EQ(AutoStartManager::programOf(QStringLiteral("  \"/a b/pos\" %U")), QStringLiteral("/a b/pos"));
}

TEST_F(AutoStartTest, AWriteOrARemovalThatFailsIsReported)
{
    // A folder that cannot be made: a file stands where it would go.
    QFile blocker(m_dir.filePath(QStringLiteral("file")));
    // Opening for writing creates the file, which must exist for the path below it to be
    // impossible.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AutoStartManager::useFolder(m_dir.filePath(QStringLiteral("file/autostart")));
    const Status written = AutoStartManager::setAutoStart(true);
    // Stops the test here on success, since failure() is read next.
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.failure().key, QStringLiteral("autostartNotChanged"));

    // An entry that cannot be removed: a folder holding a file stands in its
    // place.
    AutoStartManager::useFolder(m_dir.filePath(QStringLiteral("autostart")));
    // Creates the autostart folder too, with a directory where the entry file would be.
    ASSERT_TRUE(QDir().mkpath(AutoStartManager::entryPath()));
    // The file inside keeps the directory from being empty, so even a plain directory removal
    // would fail.
    QFile inside(AutoStartManager::entryPath() + QStringLiteral("/x"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.close();
    const Status removed = AutoStartManager::setAutoStart(false);
    ASSERT_FALSE(removed.ok());
    EXPECT_EQ(removed.failure().key, QStringLiteral("autostartNotChanged"));
}

} // namespace
