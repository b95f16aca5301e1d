// slashidle: the game's executable.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/controller_rumble.h"
#include "app/frame_time_histogram.h"
#include "app/game_session.h"
#include "app/headless_run.h"
#include "app/options.h"
#include "app/run_summary.h"
#ifdef SLASHIDLE_HAS_SDL
#include "app/window_run.h"
#endif
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/platform/data_folder.h"
#include "host/platform/files.h"
#include "host/platform/preferences.h"

namespace {

// Preferences are written in the background: what is pending goes out before the end, however
// the run ends.
struct FlushPreferencesAtEnd {
    // The flush runs from a destructor so that each return of main below its declaration triggers
    // it. A failed write is logged, and the exit status stays what the run returned.
    ~FlushPreferencesAtEnd() {
        if (const host::files::IoError error = host::Preferences::Flush()) {
            host::Log::Error("Preferences not saved: " + error.text);
        }
    }
};

}  // namespace

// Control goes one way: parse the options, set the data folder, then hand over to exactly one
// runner (picture, window or headless) whose result becomes the exit status. Bad window sizes end
// with 2 before any runner starts.
int main(int argc, char** argv) {
    CLI::App app{"Slash Idle: cut what the throwers throw, collect coins, buy upgrades."};
    Options options;
    app.add_flag("--headless", options.headless, "Play without a window, on simulated frames");
    app.add_option("--seconds", options.seconds, "Simulated seconds to play headless")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--rss-every", options.rssEvery,
                   "Headless: an \"rss\" event (resident kB) every this many simulated seconds")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", options.seed, "Seed of the random source")->capture_default_str();
    app.add_option("--data-dir", options.dataDir,
                   "Folder for saves and preferences (default: $XDG_DATA_HOME/slashidle)");
    app.add_option("--dump", options.dumpFile,
                   "Write the debug dump (JSON) here at the end of a headless run");
    app.add_option("--replay", options.replay,
                   "Feed the pointer and key input recorded in this file (see --record)");
    app.add_flag("--autoplay", options.autoplay,
                 "Let the computer play (always so headless, unless a replay plays)");
    app.add_option("--record", options.record,
                   "Write the pointer and key input (the autoplay's too) here, for --replay");
    app.add_option("--events", options.eventsFile,
                   "Write one JSON line per game event here (frame, time, event, fields)");
    app.add_option("--scene", options.scene, "The scene of content/scenes to play")
        ->capture_default_str();
#ifdef SLASHIDLE_HAS_SDL
    WindowRunOptions window;
    // Kept as text here because one option fills two numbers; it is split into window.size after
    // parsing.
    std::string size = "540x960";
    app.add_option("--size", size, "Window size in pixels, WxH")->capture_default_str();
    app.add_option("--fps", window.fpsCap, "Cap the frame rate (0: the display's)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", window.screenshot,
                   "Draw the frame at --at seconds off screen and write it as a PNG");
    app.add_option("--at", window.at, "Simulated seconds before the picture")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--gles", window.gles, "Draw through OpenGL ES 3.0, as on a phone");
#endif
    // A later option wins, so that wrapper scripts can put defaults first.
    for (CLI::Option* option : app.get_options()) {
        // CLI11 otherwise rejects a single-value option given twice; with this policy "--seed 1
        // --seed 7" plays seed 7. The loop has to stay below the last add_option or add_flag, or
        // options added later would miss the policy.
        option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    // The macro returns from main on a parse error and on --help, so nothing below runs then.
    CLI11_PARSE(app, argc, argv);

    // Set before the session and the runners exist, so that their saves and preferences go to the
    // chosen folder.
    if (!options.dataDir.empty()) host::DataFolder::Set(options.dataDir);
    // Declared before the session, so destroyed after it: preferences changed while the session is
    // torn down are still flushed.
    const FlushPreferencesAtEnd flushPreferences;
#ifdef SLASHIDLE_HAS_SDL
    // Both numbers must be read and lie in 16 to 8192, ends included: "540" gives one number and
    // is refused, "16x8192" passes. The check comes before the mode is chosen, so it holds for
    // headless runs as well.
    if (std::sscanf(size.c_str(), "%dx%d", &window.size.x, &window.size.y) != 2 ||
        window.size.x < 16 || window.size.y < 16 || window.size.x > 8192 || window.size.y > 8192) {
        std::fprintf(stderr, "--size: expected WxH, such as 540x960\n");
        return 2;
    }
    window.replay = options.replay;
    window.record = options.record;
    // The hooks below capture this session by reference, so it must live until the runner has
    // returned.
    GameSession session(options);
    const GameHooks hooks{.record = [&](InputScript& script) { session.RecordInto(&script); },
                          .start = [&](host::Engine& engine) { session.Start(engine); },
                          .beforeFrame = [&](host::Engine& engine,
                                             int64_t frame) { session.BeforeFrame(engine, frame); },
                          .summary =
                              [&](host::Engine& engine, const FrameTimeHistogram& frameMicros,
                                  const std::string& extra) {
                                  // The tally is read and printed before Stop, while the session
                                  // is still running.
                                  PrintSummary(engine, frameMicros,
                                               session.Summary(engine) + extra);
                                  session.Stop(engine);
                              }};
    // Tested before --headless, so a run given both options draws the picture.
    if (!window.screenshot.empty()) return RunScreenshot(window, options.seed, hooks);
    // Asks whether --seconds was given, not for its value: the default of 60 would otherwise end
    // every windowed run after a minute.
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
    // Only headless runs get here. Without a replay the computer plays; with one it plays only if
    // --autoplay was given too, so that its input does not mix with the recorded input unasked.
    options.autoplay = options.autoplay || options.replay.empty();
    // A named object, so that it lives until RunHeadless has returned.
    const ControllerRumble rumble;
    return RunHeadless(options);
}
