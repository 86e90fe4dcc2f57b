#include "base/prefs.h"
#include "ui/shell/switchprovider.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class SwitchProviderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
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
    provider.toggleSwitch2(true);
    provider.toggleSwitch(true);
    provider.toggleSwitch(true); // the value given, not a flip
    provider.toggleSwitch1(false);
    EXPECT_EQ(spy.count(), 4);

    SwitchProvider restarted;
    restarted.loadSavedData();
    EXPECT_TRUE(restarted.isOn2());
    EXPECT_TRUE(restarted.isOn());
    EXPECT_FALSE(restarted.isOn1());
}

TEST_F(SwitchProviderTest, TheSharedObjectIsOneForTheProgram)
{
    EXPECT_EQ(&SwitchProvider::instance(), &SwitchProvider::instance());
}

} // namespace
