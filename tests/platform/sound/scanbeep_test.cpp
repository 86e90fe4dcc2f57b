// The scan beep: the asset is a sound Qt can load, a beep returns before it
// plays, and a second beep cuts off the first.
#include "platform/sound/scanbeep.h"

#include "base/assets.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class RecordingPlayer : public sound::BeepPlayer {
public:
    explicit RecordingPlayer(QStringList* calls) : m_calls(calls) {}
    void stop() override { *m_calls << QStringLiteral("stop"); }
    void play() override { *m_calls << QStringLiteral("play"); }

private:
    QStringList* m_calls;
};

TEST(ScanBeepTest, TheBeepAssetLoads)
{
    const QString file = assets::path(sound::beepAsset);
    ASSERT_FALSE(file.isEmpty());
    QSoundEffect effect;
    effect.setSource(QUrl::fromLocalFile(file));
    // Loading does not need an audio device; playing would.
    EXPECT_TRUE(QTest::qWaitFor([&] { return effect.status() != QSoundEffect::Loading; }, 5000));
    EXPECT_EQ(effect.status(), QSoundEffect::Ready);
}

TEST(ScanBeepTest, EachBeepStopsThePreviousAndReturnsAtOnce)
{
    QStringList calls;
    sound::setPlayer(std::make_unique<RecordingPlayer>(&calls));
    exportexcel::play_tick();
    exportexcel::play_tick();
    EXPECT_TRUE(calls.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, QStringList({"stop", "play", "stop", "play"}));

    // The real player without an audio device fails silently.
    sound::setPlayer(sound::makeAssetPlayer());
    exportexcel::play_tick();
    QCoreApplication::processEvents();
}

} // namespace
