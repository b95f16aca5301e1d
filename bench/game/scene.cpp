// The whole game scene from content/, logic only: a steady frame of normal mode with all
// eight throwers at full pace, twenty-odd throwables in the air, pieces and effects (time and
// heap allocations per frame, apart for the frames between saves and those with a save under
// way; the goal is none), and a headless autoplay from a new data folder (simulated seconds
// per wall second; the goal is 500 or more).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "app/game_session.h"
#include "bench/alloc_counter.h"
#include "bench/game_data_folder.h"
#include "game/cutting/throwable_controller.h"
#include "game/cutting/timed_removal.h"
#include "game/settings/game_settings.h"
#include "game/throwers/thrower_controller.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/resources.h"
#include "save/save_manager.h"

namespace {

// The allocations of a set of frames.
struct FrameTally {
    uint64_t frames = 0;
    uint64_t allocations = 0;
    void Add(uint64_t made) {
        ++frames;
        allocations += made;
    }
    double Mean() const {
        return frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    }
};

Options Headless(bool autoplay) {
    Options options;
    options.headless = true;
    options.autoplay = autoplay;
    return options;
}

void NormalModeFrame(benchmark::State& state) {
    // Every thrower unlocked, every delay at its shortest; fever never comes, so that each
    // frame measured is a normal-mode frame.
    const bench::GameDataFolder folder("scene", R"({"entities":{"game":{"data":{"xp":0.0,"level":0,
        "money_amount":0.0,"throwers_level":7,"throwDelay_level":15,"attackDelay_level":12,
        "money_level":0,"feverDuration_level":0}}}})");
    host::LogCapture quiet;
    host::Engine engine;
    host::Resources::Load<GameSettings>(GameSettings::ASSET_NAME)->feverModeCount = 1 << 30;
    GameSession session(Headless(false));
    if (!session.StartHeadless(engine)) {
        state.SkipWithError("the scene did not load");
        return;
    }
    int64_t frame = 0;
    const auto run = [&] {
        session.BeforeFrame(engine, frame++);
        engine.Frame(1.f / 60.f);
    };
    for (int i = 0; i < 60; ++i) run();  // the save is loaded, the throwers take their delays
    for (ThrowerController* thrower : engine.FindAll<ThrowerController>(true))
        thrower->throwTimeout = 0.2f;
    // Long enough at full pace for the pools of throwables, reticles and coins to reach the
    // most that are out at once.
    for (int i = 0; i < 60 * 30; ++i) run();
    // Frames with a save (collected on this thread at its start, written on a background one,
    // awaited and reported a fixed number of frames later, as headless runs do) are counted
    // apart from the steady ones.
    const auto* saves = engine.FindFirst<EntitySaveSystem::SaveManager>();
    std::vector<ThrowableController*> throwables;
    std::vector<TimedRemoval*> pieces;
    throwables.reserve(256);
    pieces.reserve(256);
    FrameTally steady;
    FrameTally saving;
    size_t live = 0;
    size_t livePieces = 0;
    for (auto _ : state) {
        const bool savingBefore = saves && saves->IsSaving();
        const uint64_t before = bench::AllocationCount();
        run();
        const uint64_t made = bench::AllocationCount() - before;
        // A save starts in one frame and is reported in a later one; the frames between play on.
        (savingBefore != (saves && saves->IsSaving()) ? saving : steady).Add(made);
        engine.FindAll(throwables);
        engine.FindAll(pieces);
        live += throwables.size();
        livePieces += pieces.size();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] =
        static_cast<double>(steady.allocations + saving.allocations) / frames;
    state.counters["allocs/steady frame"] = steady.Mean();
    state.counters["allocs/save frame"] = saving.Mean();
    state.counters["save frames"] = static_cast<double>(saving.frames) / frames;
    state.counters["throwables"] = static_cast<double>(live) / frames;
    state.counters["pieces"] = static_cast<double>(livePieces) / frames;
    session.Stop(engine);
}
BENCHMARK(NormalModeFrame)->Unit(benchmark::kMicrosecond);

void AutoplaySecondsPerSecond(benchmark::State& state) {
    const double seconds = static_cast<double>(state.range(0));
    double simulated = 0;
    double wall = 0;
    for (auto _ : state) {
        const bench::GameDataFolder folder("autoplay");
        host::LogCapture quiet;
        const auto start = std::chrono::steady_clock::now();
        {
            host::Engine engine;
            GameSession session(Headless(true));
            if (!session.StartHeadless(engine)) {
                state.SkipWithError("the scene did not load");
                return;
            }
            const auto frames = static_cast<int64_t>(seconds * 60);
            for (int64_t frame = 0; frame < frames; ++frame) {
                session.BeforeFrame(engine, frame);
                engine.Frame(1.f / 60.f);
            }
            session.Stop(engine);
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += seconds;
    }
    state.counters["simulated s per wall s"] = simulated / wall;
}
BENCHMARK(AutoplaySecondsPerSecond)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
