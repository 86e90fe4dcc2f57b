#include "platform/sound/scanbeep.h"

#include "base/assets.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace sound {
namespace {

class AssetPlayer : public BeepPlayer {
public:
    AssetPlayer()
    {
        const QString file = assets::path(beepAsset);
        if (!file.isEmpty())
            m_effect.setSource(QUrl::fromLocalFile(file));
    }
    // A sound still being read when the program ends would be left to Qt's
    // cache of sounds, whose end then waits for the reading forever: the
    // reading is let finish first, a second at most.
    ~AssetPlayer() override
    {
        if (!QCoreApplication::instance())
            return;
        QDeadlineTimer deadline(1000);
        while (m_effect.status() == QSoundEffect::Loading && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    void stop() override { m_effect.stop(); }
    void play() override
    {
        if (!m_effect.source().isEmpty())
            m_effect.play();
    }

private:
    QSoundEffect m_effect;
};

// Set once the application ends: a beep still waiting in the event queue
// must not make a new player then, whose sound would still be read when
// Qt's cache of sounds ends (the cache then waits for it forever).
bool& ending()
{
    static bool e = false;
    return e;
}

std::unique_ptr<BeepPlayer>& player()
{
    static std::unique_ptr<BeepPlayer> p;
    // The player goes with the application, before Qt's own objects do.
    static const bool released = (qAddPostRoutine([] {
                                      ending() = true;
                                      player().reset();
                                  }),
                                  true);
    Q_UNUSED(released);
    return p;
}

} // namespace

std::unique_ptr<BeepPlayer> makeAssetPlayer()
{
    return std::make_unique<AssetPlayer>();
}

void setPlayer(std::unique_ptr<BeepPlayer> p)
{
    player() = std::move(p);
}

void playTick()
{
    if (!QCoreApplication::instance() || ending())
        return;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (ending())
            return;
        if (!player())
            player() = makeAssetPlayer();
        player()->stop();
        player()->play();
    });
}

} // namespace sound
