#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>

#include "host/core/random.h"

namespace host {
class Engine;
}
class PlayTally;

// Plays as a person would, through pointer input on the screen and nothing else: taps the
// play field through fever mode, taps when a reticle shows its hit colour, and now and then
// opens the upgrades popup, buys the cheapest upgrade it can afford until it can afford none,
// and closes it. It decides from what the screen shows and from the game's events, with a
// random source of its own, so that the same seed plays the same game.
class Autoplay {
  public:
    Autoplay(host::Engine& engine, const PlayTally& tally, uint64_t seed);

    // Queues this frame's input; `time` is the run's simulated time.
    void BeforeFrame(double time);
    // Told of every tap as it is queued (down this frame, up the next): what --record keeps.
    void SetTapListener(std::function<void(glm::vec2)> listener) { onTap_ = std::move(listener); }

  private:
    void PlayField(double time);
    void Shop(double time);
    void Tap(double time, float x, float y);

    host::Engine& engine_;
    const PlayTally& tally_;
    host::Random random_;
    double nextTap_ = 0;      // no tap before this: a person's pace
    double nextShop_ = 0;     // when to open the upgrades popup next
    double popupSince_ = -1;  // when the popup was seen shown
    int64_t shopPresses_ = 0;
    std::function<void(glm::vec2)> onTap_;
};
