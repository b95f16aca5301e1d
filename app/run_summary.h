#pragma once

#include <cstddef>
#include <string>

#include "app/frame_time_histogram.h"

namespace host {
class Engine;
}

// Every object of the scene, inactive ones included, but for the copies parked in template
// pools: those are not in play, only kept for reuse.
size_t CountObjects(host::Engine& engine);

// The closing line of every run: simulated time, frames, objects, the logic frames' times,
// then what the caller adds (the game's tally, the window's figures).
void PrintSummary(host::Engine& engine, const FrameTimeHistogram& frameMicros,
                  const std::string& extra);
