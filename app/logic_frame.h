#pragma once

#include <chrono>
#include <cstdint>

#include "app/frame_time_histogram.h"
#include "app/input_script.h"
#include "host/core/engine.h"
#include "host/platform/input.h"

// Every run plays the same fixed logic frames, so that a window, a picture and a headless run
// of one seed and one input play the same game.
inline constexpr double kLogicStep = 1.0 / 60.0;

// One logic frame: the replayed input of `frame`, the game's step before it, then the engine's
// frame, its time added to `frameMicros`.
template <typename BeforeFrame>
void PlayLogicFrame(host::Engine& engine, InputScript& replay, int64_t frame,
                    BeforeFrame&& beforeFrame, FrameTimeHistogram& frameMicros) {
    host::Input& input = host::GetInput(engine);
    replay.QueueFrame(frame, input, input.ScreenSize());
    beforeFrame(engine, frame);
    const auto start = std::chrono::steady_clock::now();
    engine.Frame(static_cast<float>(kLogicStep));
    frameMicros.Add(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
}
