// The entry of every test program: an offscreen application (screens and
// documents need one) and a preferences file of the run's own.
#include "base/prefs.h"
#include "support/child.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QTemporaryDir prefsDir;
    prefs::useFile(prefsDir.filePath(QStringLiteral("preferences.ini")));
    int childExit = 0;
    if (support::runChildIfAsked(childExit))
        return childExit;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
