#pragma once

#include <QString>

#include <memory>

// The short beep of an add at the counter and of the other screens that
// confirm with a sound. One player serves the whole run; a beep still
// sounding is cut off by the next one. Any failure (no sound asset, no audio
// device) is silent.
namespace sound {

// What plays the beep.
class BeepPlayer {
public:
    virtual ~BeepPlayer() = default;
    virtual void stop() = 0;
    virtual void play() = 0;
};

// The asset of the beep.
inline const QString beepAsset = QStringLiteral("audio/bcss.mp3");

// The player over Qt Multimedia, playing the beep asset from the assets
// folder.
std::unique_ptr<BeepPlayer> makeAssetPlayer();

// The player of the run; until set, the asset player, made at the first
// beep. Tests give their own.
void setPlayer(std::unique_ptr<BeepPlayer> player);

// Stops the beep playing, if any, and plays it from its start. Returns at
// once: the sound starts from the event loop.
void playTick();

} // namespace sound

namespace exportexcel {
inline void play_tick() { sound::playTick(); }
} // namespace exportexcel
