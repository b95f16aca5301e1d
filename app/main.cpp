// slashidle: the game's executable.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>

#include "app/frame_time_histogram.h"
#include "app/input_script.h"
#ifdef SLASHIDLE_HAS_SDL
#include "app/controller_rumble.h"
#include "app/window_run.h"
#endif
#include "content/meshes/figures.h"
#include "host/core/debug_dump.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/resources.h"
#include "host/core/scene_data.h"
#include "host/platform/data_folder.h"
#include "host/platform/files.h"
#include "host/platform/input.h"

namespace {

struct Options {
    bool headless = false;
    double seconds = 60;
    uint64_t seed = 1;
    std::string dataDir;
    std::string dumpFile;
    std::string replay;
};

size_t CountObjects(host::Engine& engine) {
    size_t count = 0;
    engine.ForEachObject(true, [&](host::SceneObject&) {
        ++count;
        return true;
    });
    return count;
}

// The game's scene from content/, with the meshes made by code.
void StartGame(host::Engine& /*engine*/) {
    content::Meshes::Register();
    if (!host::SceneData::LoadSceneFile("Main")) {
        host::Log::Error("There is no scene \"Main\" in " +
                         host::Resources::ContentFolder().string() + ".");
    }
}

void PrintSummary(host::Engine& engine, const FrameTimeHistogram& frameMicros,
                  const std::string& extra) {
    std::printf(
        "slashidle: %.1f s simulated in %lld frames, %zu objects, frame time p50 %.1f us p99 "
        "%.1f us%s\n",
        engine.Time().time, static_cast<long long>(engine.Time().frameCount), CountObjects(engine),
        frameMicros.Percentile(0.5), frameMicros.Percentile(0.99), extra.c_str());
}

// Headless: fixed frames of 1/60 s as fast as the machine goes, then a one-line summary.
int RunHeadless(const Options& options) {
    InputScript replay;
    if (!options.replay.empty()) {
        const std::string problem = replay.Load(options.replay);
        if (!problem.empty()) {
            host::Log::Error("The replay cannot be read: " + problem);
            return 1;
        }
    }
    host::Engine engine({.seed = options.seed});
    host::Input& input = host::GetInput(engine);
    if (!options.replay.empty()) input.SetScreenSize(replay.Screen());
    StartGame(engine);
    const auto frames = static_cast<size_t>(options.seconds * 60.0);
    FrameTimeHistogram frameMicros;
    for (size_t i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        replay.QueueFrame(static_cast<int64_t>(i), input, input.ScreenSize());
        engine.Frame(1.f / 60.f);
        frameMicros.Add(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    if (!options.dumpFile.empty()) {
        const std::string error =
            host::files::WriteAtomic(options.dumpFile, host::DebugDump::Capture().dump(2));
        if (!error.empty()) host::Log::Error("The debug dump was not written: " + error);
    }
    PrintSummary(engine, frameMicros, "");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Slash Idle: cut what the throwers throw, collect coins, buy upgrades."};
    Options options;
    app.add_flag("--headless", options.headless, "Play without a window, on simulated frames");
    app.add_option("--seconds", options.seconds, "Simulated seconds to play headless")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--seed", options.seed, "Seed of the random source")->capture_default_str();
    app.add_option("--data-dir", options.dataDir,
                   "Folder for saves and preferences (default: $XDG_DATA_HOME/slashidle)");
    app.add_option("--dump", options.dumpFile,
                   "Write the debug dump (JSON) here at the end of a headless run");
    app.add_option("--replay", options.replay,
                   "Feed the pointer and key input recorded in this file (see --record)");
#ifdef SLASHIDLE_HAS_SDL
    WindowRunOptions window;
    std::string size = "540x960";
    app.add_option("--size", size, "Window size in pixels, WxH")->capture_default_str();
    app.add_option("--fps", window.fpsCap, "Cap the frame rate (0: the display's)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", window.screenshot,
                   "Draw the frame at --at seconds off screen and write it as a PNG");
    app.add_option("--at", window.at, "Simulated seconds before the picture")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--record", window.record, "Write the window's pointer and key input here");
    app.add_flag("--gles", window.gles, "Draw through OpenGL ES 3.0, as on a phone");
#endif
    // A later option wins, so that wrapper scripts can put defaults first.
    for (CLI::Option* option : app.get_options()) {
        option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    CLI11_PARSE(app, argc, argv);

    if (!options.dataDir.empty()) host::DataFolder::Set(options.dataDir);
#ifdef SLASHIDLE_HAS_SDL
    const ControllerRumble rumble;
#endif
#ifdef SLASHIDLE_HAS_SDL
    if (std::sscanf(size.c_str(), "%dx%d", &window.size.x, &window.size.y) != 2 ||
        window.size.x < 16 || window.size.y < 16 || window.size.x > 8192 || window.size.y > 8192) {
        std::fprintf(stderr, "--size: expected WxH, such as 540x960\n");
        return 2;
    }
    window.replay = options.replay;
    const GameHooks hooks{.start = StartGame, .summary = PrintSummary};
    if (!window.screenshot.empty()) return RunScreenshot(window, options.seed, hooks);
    if (!options.headless) {
        // Seconds given on the command line end a windowed run too.
        if (app.get_option("--seconds")->count() > 0) window.seconds = options.seconds;
        return RunWindow(window, options.seed, hooks);
    }
#else
    if (!options.headless) {
        host::Log::Warning("This build has no window; playing headless.");
    }
#endif
    return RunHeadless(options);
}
