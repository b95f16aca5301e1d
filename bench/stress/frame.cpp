// The game scene from content/ under far more than play makes: 500 throwables in the air, 1,000
// pieces, 200 coins on their way to the counter and 2,000 tweens, built through the game's own
// paths (thrown from the throwers' hands, cut by the cutting manager, paid by the game
// manager). Time per frame (p50, p99; the goal is 3 ms or less at p99) and heap allocations
// per frame (the goal is none), with the UI's draw lists built as in a window, and without as
// headless. The game is paused while it is measured, so that nothing new is thrown or cut:
// physics, animations, tweens and the UI go on. Each window of frames is a fresh game, since
// coins fly for 0.6 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/game_session.h"
#include "bench/alloc_counter.h"
#include "bench/alloc_trace.h"
#include "bench/game_data_folder.h"
#include "game/coins/coin_generator.h"
#include "game/cutting/cutting_manager.h"
#include "game/cutting/throwable_controller.h"
#include "game/cutting/timed_removal.h"
#include "game/game_manager.h"
#include "game/settings/game_settings.h"
#include "game/targeting/targeting_controller.h"
#include "game/throwers/thrower_controller.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/random.h"
#include "host/core/resources.h"
#include "host/tween/object_tweens.h"
#include "host/tween/tween_engine.h"
#include "host/ui/layout_rect.h"
#include "host/ui/ui_system.h"

namespace {

constexpr int kThrowables = 500;
constexpr int kCutThrowables = 500;  // two pieces each
constexpr int kCoins = 200;          // the first cuts pay coins, the others are cut quietly
constexpr size_t kTweens = 2000;
constexpr int kSettleFrames = 6;  // first steps of what was built, bodies joining the world
constexpr int kMeasuredFrames = 24;

// Every thrower unlocked, so that throws leave from all eight hands.
constexpr const char* kAllThrowersSave = R"({"entities":{"game":{"data":{"xp":0.0,
            "level":0,"money_amount":0.0,"throwers_level":7,"throwDelay_level":0,
            "attackDelay_level":0,"money_level":0,"feverDuration_level":0}}}})";

// Throws one throwable as a thrower's throw event does, from a point near its hand, so that
// they do not all start inside each other.
ThrowableController* Throw(ThrowerController& thrower, host::Random& random) {
    const auto& templates = GameSettings::Instance()->throwables;
    const int index = random.Range(0, static_cast<int>(templates.size()));
    ThrowableController* throwable =
        host::Instantiate(templates[static_cast<size_t>(index)], thrower.throwOrigin.Get());
    const glm::vec3 target =
        thrower.throwTarget->Position() + random.InsideUnitSphere() * thrower.maxTargetDistance;
    // Somewhere along its way, as if thrown a moment ago.
    host::Transform& transform = throwable->GetTransform();
    const glm::vec3 from = transform.Position();
    transform.SetPosition(from + (target - from) * random.Value() + random.InsideUnitSphere());
    throwable->ThrowAt(target, thrower.throwForce);
    return throwable;
}

struct Population {
    size_t throwables = 0, pieces = 0, coins = 0, tweens = 0;
};

Population Count(host::Engine& engine) {
    const std::vector<ThrowableController*> throwables = engine.FindAll<ThrowableController>(false);
    return {.throwables = static_cast<size_t>(std::count_if(throwables.begin(), throwables.end(),
                                                            [](auto* t) { return !t->IsCut(); })),
            .pieces = engine.FindAll<TimedRemoval>(false).size(),
            .coins = CoinGenerator::Instance()->animateRectangle->ChildCount(),
            .tweens = host::Tweens().PlayingCount()};
}

// Fills the scene, between two frames, with what the stress frame holds.
void Build(host::Engine& engine, host::Random& random) {
    std::vector<ThrowerController*> throwers = engine.FindAll<ThrowerController>(false);
    CuttingManager& cutting = *CuttingManager::Instance();
    std::vector<ThrowableController*> toCut;
    for (int i = 0; i < kCutThrowables; ++i)
        toCut.push_back(Throw(*throwers[static_cast<size_t>(i) % throwers.size()], random));
    // Cuts as an attack's hit does: a coin for each, pieces flying apart, the effects.
    for (int i = 0; i < kCoins; ++i) toCut[static_cast<size_t>(i)]->SetIsCuttable(true);
    cutting.CutAll();
    for (size_t i = kCoins; i < toCut.size(); ++i) {
        toCut[i]->Cut();
        cutting.RemoveThrowable(*toCut[i]);
    }
    for (int i = 0; i < kThrowables; ++i)
        Throw(*throwers[static_cast<size_t>(i) % throwers.size()], random);
    // The rest of the tweens as the presentation makes them: looping pulses of the coins and
    // their rims, then of the reticles (not of anything with a body: a new scale rebuilds it).
    std::vector<host::Transform*> pulsed;
    host::Transform& coins = *CoinGenerator::Instance()->animateRectangle;
    for (size_t i = 0; i < coins.ChildCount(); ++i) {
        pulsed.push_back(&coins.Child(i));
        pulsed.push_back(&coins.Child(i).Child(0));
    }
    for (TargetingController* reticle : engine.FindAll<TargetingController>(false))
        pulsed.push_back(&reticle->GetTransform());
    for (size_t i = 0; host::Tweens().PlayingCount() < kTweens && i < pulsed.size(); ++i)
        host::TweenLocalScale(*pulsed[i], glm::vec3(1.1f), 0.3f).SetLoops(-1, host::LoopType::Yoyo);
}

// Where a frame's time goes, from marks at the end of each stage's own work (hooks added
// after the modules' run after them): starts, fixed steps and physics; per-frame steps,
// routines and animators; tweens; late steps, cameras and the UI; removals after the last.
struct StageClock {
    using Clock = std::chrono::steady_clock;
    static constexpr const char* kNames[] = {"us physics", "us update+anim", "us tweens",
                                             "us late+ui", "us removals"};
    static constexpr size_t kParts = std::size(kNames);

    void Attach(host::Engine& engine) {
        engine.AddStageHook(host::FrameStage::BeginFrame, [this] { Mark(0, false); });
        engine.AddStageHook(host::FrameStage::FixedStep, [this] { Mark(1, true); });
        engine.AddStageHook(host::FrameStage::Animation, [this] { Mark(2, false); });
        engine.AddStageHook(host::FrameStage::Tweens, [this] { Mark(3, false); });
        engine.AddStageHook(host::FrameStage::Late, [this] { Mark(4, false); });
    }
    // A mark at `index`; fixed steps repeat, and the last one counts.
    void Mark(size_t index, bool repeats) {
        if (!measuring) return;
        if (repeats || marks[index] == Clock::time_point{}) marks[index] = Clock::now();
    }
    void BeginFrame() { marks.fill({}); }
    void EndFrame(Clock::time_point end) {
        if (!measuring) return;
        Clock::time_point last = marks[0];
        for (size_t i = 0; i < kParts; ++i) {
            const Clock::time_point next = i + 1 < marks.size() ? marks[i + 1] : end;
            if (next == Clock::time_point{}) continue;  // no fixed step this frame
            totals[i] += std::chrono::duration<double, std::micro>(next - last).count();
            last = next;
        }
    }

    bool measuring = false;
    std::array<Clock::time_point, kParts> marks{};
    std::array<double, kParts> totals{};
};

// One frame of those measured, out of line so that a profiler can collect these alone:
// valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*'
[[gnu::noinline]] void MeasuredFrame(GameSession& session, host::Engine& engine, int64_t frame) {
    session.BeforeFrame(engine, frame);
    engine.Frame(1.f / 60.f);
}

// perf record -D -1 --control fd:N,A sees only the measured frames when
// SLASHIDLE_PERF_CTL_FD=N and SLASHIDLE_PERF_ACK_FD=A: each command waits for perf's answer.
void PerfControl(const char* command) {
    static const char* control = std::getenv("SLASHIDLE_PERF_CTL_FD");
    static const char* ack = std::getenv("SLASHIDLE_PERF_ACK_FD");
    if (control == nullptr || ack == nullptr) return;
    const std::string line = std::string(command) + "\n";
    char answer[8];
    if (write(std::atoi(control), line.data(), line.size()) < 0 ||
        read(std::atoi(ack), answer, sizeof answer) < 0)
        std::perror("perf control");
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

void StressFrame(benchmark::State& state) {
    const bool drawLists = state.range(0) != 0;
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations) * kMeasuredFrames);
    uint64_t allocations = 0;
    Population seen;
    StageClock stages;
    host::Random random(7);
    // SLASHIDLE_ALLOC_TRACE=1 writes where the measured frames' allocations come from.
    std::optional<bench::AllocationTrace> trace;
    if (std::getenv("SLASHIDLE_ALLOC_TRACE") != nullptr) trace.emplace();
    for (auto _ : state) {
        const bench::GameDataFolder folder("stress", kAllThrowersSave);
        host::LogCapture quiet;
        host::Engine engine;
        host::Resources::Load<GameSettings>(GameSettings::ASSET_NAME)->feverModeCount = 1 << 30;
        Options options;
        options.headless = true;
        GameSession session(options);
        if (!session.Start(engine)) {
            state.SkipWithError("the scene did not load");
            return;
        }
        host::UiSystem::Current().SetDrawListsEnabled(drawLists);
        stages.Attach(engine);
        int64_t frame = 0;
        const auto run = [&] {
            session.BeforeFrame(engine, frame++);
            engine.Frame(1.f / 60.f);
        };
        for (int i = 0; i < 120; ++i) run();  // the messages have played, the throwers are on
        GameManager::Instance()->ToggleGamePaused(true);
        Build(engine, random);
        for (int i = 0; i < kSettleFrames; ++i) run();
        const Population before = Count(engine);
        double windowMicros = 0;
        if (trace) trace->Resume();
        PerfControl("enable");
        const bench::AllocationScope scope;
        stages.measuring = true;
        for (int i = 0; i < kMeasuredFrames; ++i) {
            stages.BeginFrame();
            const auto start = std::chrono::steady_clock::now();
            MeasuredFrame(session, engine, frame++);
            const auto end = std::chrono::steady_clock::now();
            stages.EndFrame(end);
            const double us = std::chrono::duration<double, std::micro>(end - start).count();
            micros.push_back(us);
            windowMicros += us;
        }
        allocations += scope.Count();
        PerfControl("disable");
        if (trace) trace->Pause();
        stages.measuring = false;
        const Population after = Count(engine);
        seen.throwables += std::min(before.throwables, after.throwables);
        seen.pieces += std::min(before.pieces, after.pieces);
        seen.coins += std::min(before.coins, after.coins);
        seen.tweens += std::min(before.tweens, after.tweens);
        state.SetIterationTime(windowMicros * 1e-6 / kMeasuredFrames);
        session.Stop(engine);
    }
    if (trace) trace->Print(stderr);
    const auto windows = static_cast<double>(state.iterations());
    state.counters["p50 us"] = Percentile(micros, 0.5);
    state.counters["p99 us"] = Percentile(micros, 0.99);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / (windows * kMeasuredFrames);
    for (size_t i = 0; i < StageClock::kParts; ++i)
        state.counters[StageClock::kNames[i]] = stages.totals[i] / (windows * kMeasuredFrames);
    // The least of each alive at the start and the end of a window, on average.
    state.counters["throwables"] = static_cast<double>(seen.throwables) / windows;
    state.counters["pieces"] = static_cast<double>(seen.pieces) / windows;
    state.counters["coins"] = static_cast<double>(seen.coins) / windows;
    state.counters["tweens"] = static_cast<double>(seen.tweens) / windows;
}
BENCHMARK(StressFrame)
    ->ArgName("drawLists")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
