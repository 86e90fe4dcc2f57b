/*
 * Checks that three on/off switches survive from one provider to the next through the preferences
 * store. The tests that use the store build a provider, load it before reading, and watch its
 * changed signal with a spy. A second provider on the same store plays the next program start. One
 * test points the store at an impossible path and puts the old path back when it ends.
 */
#include "base/prefs.h"
#include "ui/shell/switchprovider.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SwitchProviderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stored keys outlive a test, so one left behind would make the all-off expectations
        // depend on the order of the tests.
        for (const char* key : {"isOn", "isOn1", "isOn2"})
            prefs::remove(key);
    }
};

TEST_F(SwitchProviderTest, FreshStoreReadsAllOffAndOneStoredSwitchOnlyTurnsThatOne)
{
    SwitchProvider fresh;
    fresh.loadSavedData();
    EXPECT_FALSE(fresh.isOn() || fresh.isOn1() || fresh.isOn2());

    prefs::setBoolean("isOn1", true);
    SwitchProvider later;
    QSignalSpy spy(&later, &SwitchProvider::changed);
    later.loadSavedData();
    // Loading signals once for the whole set, not once per switch.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(later.isOn());
    EXPECT_TRUE(later.isOn1());
    EXPECT_FALSE(later.isOn2());
}

TEST_F(SwitchProviderTest, ToggleStoresTheGivenValueForTheNextStart)
{
    SwitchProvider provider;
    provider.loadSavedData();
    QSignalSpy spy(&provider, &SwitchProvider::changed);
    EXPECT_TRUE(provider.toggleSwitch2(true).ok());
    EXPECT_TRUE(provider.toggleSwitch(true).ok());
    EXPECT_TRUE(provider.toggleSwitch(true).ok()); // the value given, not a flip
    EXPECT_TRUE(provider.toggleSwitch1(false).ok());
    // Four calls, four signals: the repeated true and the false on a switch already off are
    // announced too.
    EXPECT_EQ(spy.count(), 4);

    SwitchProvider restarted;
    restarted.loadSavedData();
    EXPECT_TRUE(restarted.isOn2());
    EXPECT_TRUE(restarted.isOn());
    EXPECT_FALSE(restarted.isOn1());
}

TEST_F(SwitchProviderTest, StoreThatCannotBeWrittenSaysSoAndKeepsTheValueForThisRun)
{
    // A store whose folder is a plain file cannot be written.
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("notafolder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString previous = prefs::filePath();
    prefs::useFile(QDir(blocker.fileName()).filePath(QStringLiteral("preferences.ini")));
    // The destructor puts the path back even when an ASSERT below leaves the test early. Declared
    // after dir, it also runs before the temporary folder is removed.
    struct Restore {
        QString path;
        ~Restore() { prefs::useFile(path); }
    } restore{previous};

    SwitchProvider provider;
    provider.loadSavedData();
    QSignalSpy spy(&provider, &SwitchProvider::changed);
    const Status stored = provider.toggleSwitch2(true);
    ASSERT_FALSE(stored.ok());
    EXPECT_EQ(stored.failure().key.toStdString(), "preferencesNotWritten");
    EXPECT_TRUE(provider.isOn2());
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(SwitchProviderTest, TheSharedObjectIsOneForTheProgram)
{
    EXPECT_EQ(&SwitchProvider::instance(), &SwitchProvider::instance());
}

} // namespace
