// slashidle: the game's executable.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#ifdef SLASHIDLE_HAS_SDL
#include "app/controller_rumble.h"
#endif
#include "host/core/debug_dump.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/platform/data_folder.h"
#include "host/platform/files.h"

namespace {

struct Options {
    bool headless = false;
    double seconds = 60;
    uint64_t seed = 1;
    std::string dataDir;
    std::string dumpFile;
};

size_t CountObjects(host::Engine& engine) {
    size_t count = 0;
    engine.ForEachObject(true, [&](host::SceneObject&) {
        ++count;
        return true;
    });
    return count;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    const auto at = static_cast<size_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at),
                     values.end());
    return values[at];
}

// Headless: fixed frames of 1/60 s as fast as the machine goes, then a one-line summary.
int RunHeadless(const Options& options) {
    host::Engine engine({.seed = options.seed});
    engine.LoadScene("Main", [] {});
    const auto frames = static_cast<size_t>(options.seconds * 60.0);
    std::vector<double> frameMicros;
    frameMicros.reserve(frames);
    for (size_t i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(1.f / 60.f);
        frameMicros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    if (!options.dumpFile.empty()) {
        const std::string error =
            host::files::WriteAtomic(options.dumpFile, host::DebugDump::Capture().dump(2));
        if (!error.empty()) host::Log::Error("The debug dump was not written: " + error);
    }
    std::printf(
        "slashidle: %.1f s simulated in %zu frames, %zu objects, frame time p50 %.1f us p99 %.1f "
        "us\n",
        engine.Time().time, frames, CountObjects(engine), Percentile(frameMicros, 0.5),
        Percentile(frameMicros, 0.99));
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
    // A later option wins, so that wrapper scripts can put defaults first.
    for (CLI::Option* option : app.get_options()) {
        option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    CLI11_PARSE(app, argc, argv);

    if (!options.dataDir.empty()) host::DataFolder::Set(options.dataDir);
#ifdef SLASHIDLE_HAS_SDL
    const ControllerRumble rumble;
#endif
    if (!options.headless) {
        host::Log::Warning("This build has no window yet; playing headless.");
    }
    return RunHeadless(options);
}
