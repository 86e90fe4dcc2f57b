// The entry of every test program: an offscreen application (screens and
// documents need one; POS_TEST_PLATFORM names another platform), a home
// folder and a preferences file of the run's own.
// CTest runs many test processes at once; each gets its own documents,
// configuration and runtime folders so that none sees another's files.
#include "base/prefs.h"
#include "support/child.h"
#include "support/settingsrestore.h"
#include "ui/screens/allscreens.h"
#include "ui/widgets/plaintext.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Offscreen, but for the tests that run on a real X server.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsSet("POS_TEST_PLATFORM") ? qgetenv("POS_TEST_PLATFORM")
                                                                               : QByteArray("offscreen"));
    // A child process shares its parent's folders: it plays a second
    // workstation of the same user.
    const bool child = qEnvironmentVariableIsSet("POS_TEST_CHILD");
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/pos-test-XXXXXX"));
    if (!child) {
        const QString h = home.path();
        QDir().mkpath(h + QStringLiteral("/runtime"));
        QFile::setPermissions(h + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                  | QFileDevice::ExeOwner);
        qputenv("HOME", h.toUtf8());
        qputenv("XDG_CONFIG_HOME", (h + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DATA_HOME", (h + QStringLiteral("/.local/share")).toUtf8());
        qputenv("XDG_CACHE_HOME", (h + QStringLiteral("/.cache")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", (h + QStringLiteral("/runtime")).toUtf8());
        qunsetenv("XDG_DOCUMENTS_DIR");
    }
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // Labels show stored texts as plain text, as in the program.
    plaintext::install();
    allscreens::install();
    prefs::useFile(QDir(qEnvironmentVariable("HOME")).filePath(QStringLiteral("preferences.ini")));
    int childExit = 0;
    if (support::runChildIfAsked(childExit))
        return childExit;
    ::testing::InitGoogleTest(&argc, argv);
    // Every test starts from the settings the one before it found.
    ::testing::UnitTest::GetInstance()->listeners().Append(new support::SettingsRestore);
    return RUN_ALL_TESTS();
}
