#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/autoplay.h"
#include "app/event_file.h"
#include "app/input_script.h"
#include "app/options.h"
#include "app/play_tally.h"

namespace host {
class Engine;
}

// One game as the app plays it, in a window or headless, through the same steps: the scene
// from content/, the game's events into the tally and the events file, the autoplay's input.
class GameSession {
  public:
    explicit GameSession(const Options& options) : options_(options) {}

    // Loads the scene; false (and an error logged) when it cannot be played.
    bool Start(host::Engine& engine);
    // Start for a run that nothing draws (pictures come from the window's off-screen path)
    // and whose saves are reported a fixed number of frames after they start, whatever the
    // threads' timing, so that the same seed plays the same game to the byte. Stop puts the
    // saves' timing back.
    bool StartHeadless(host::Engine& engine);
    // The autoplay's taps go into `script` too (before Start), so that a recording of an
    // autoplayed run replays it; nullptr records nothing.
    void RecordInto(InputScript* script) { recording_ = script; }
    // Before each logic frame of 1/60 s, numbered from 0.
    void BeforeFrame(host::Engine& engine, int64_t frame);
    // What play added up to, for the summary line: ", cuts 3, ..., money 2, levels ...".
    std::string Summary(host::Engine& engine) const;
    // Waits for the save being written, and detaches from the engine's event log (before the
    // engine goes).
    void Stop(host::Engine& engine);

    const PlayTally& Tally() const { return tally_; }

  private:
    Options options_;
    PlayTally tally_;
    std::unique_ptr<EventFile> events_;
    std::unique_ptr<Autoplay> autoplay_;
    InputScript* recording_ = nullptr;
    int64_t frame_ = 0;
    bool awaitsSaves_ = false;
};
