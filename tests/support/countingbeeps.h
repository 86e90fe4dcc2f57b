#pragma once

#include "platform/sound/scanbeep.h"

#include <memory>

namespace support {

// For as long as it lives, the beep of the run only counts how often it
// plays; afterwards the asset player is back.
class CountingBeeps {
public:
    CountingBeeps() { sound::setPlayer(std::make_unique<Player>(&m_count)); }
    ~CountingBeeps() { sound::setPlayer(sound::makeAssetPlayer()); }
    CountingBeeps(const CountingBeeps&) = delete;
    CountingBeeps& operator=(const CountingBeeps&) = delete;

    int count() const { return m_count; }

private:
    class Player : public sound::BeepPlayer {
    public:
        explicit Player(int* count) : m_count(count) {}
        void stop() override {}
        void play() override { ++*m_count; }

    private:
        int* m_count;
    };

    int m_count = 0;
};

} // namespace support
