#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "app/frame_time_histogram.h"

class InputScript;

namespace host {
class Engine;
}

// What a run in a window (or off screen, for a picture) is asked to do.
struct WindowRunOptions {
    glm::ivec2 size{540, 960};
    int fpsCap = 0;          // 0: as fast as the display refreshes (vsync)
    double seconds = 0;      // 0: until the window is closed
    std::string screenshot;  // a PNG of the frame at `at` seconds, drawn off screen
    double at = 0;
    std::string record;  // input by frame, written at the end
    std::string replay;  // input by frame, fed to the game
    bool gles = false;   // draw through OpenGL ES 3.0, the phones' API
};

// What the window loop needs from the game: make the scene, and print the closing summary.
struct GameHooks {
    // Where the game records the input it makes itself (the autoplay's), before start.
    std::function<void(InputScript&)> record;
    std::function<void(host::Engine&)> start;
    // Before each logic frame, numbered from 0: the autoplay's input, the events' clock.
    std::function<void(host::Engine&, int64_t frame)> beforeFrame;
    // The logic frames' own times in microseconds, and what the window adds to the line.
    std::function<void(host::Engine&, const FrameTimeHistogram& frameMicros,
                       const std::string& extra)>
        summary;
};

// Plays in a window: one fixed 1/60 s logic frame per 1/60 s of real time (the same frames a
// headless run takes), drawn once per display frame. Returns the exit code.
int RunWindow(const WindowRunOptions& options, uint64_t seed, const GameHooks& game);

// Plays `at` seconds of fixed frames without a window and writes the picture of the last.
int RunScreenshot(const WindowRunOptions& options, uint64_t seed, const GameHooks& game);
