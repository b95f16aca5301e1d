// Main-thread cost of one save of the game's own document, in the game's scene from content/:
// the save step (every saved entity collected, the document handed to the background) and the
// task-controller pass that ends the save. Saves go to save_data.json in a data folder on the
// disk of the temporary folder, one every 50 ms; what the main thread does in between (gap:,
// see Gap) decides how cold its caches are at the next save.
// watch:1 is the game's writer thread, which watches for work for a while after each task;
// watch:0 puts it to sleep after each one, so that every save pays for waking it.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "app/game_session.h"
#include "bench/game_data_folder.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/ui/ui_system.h"
#include "save/save_manager.h"
#include "save/saved_entity.h"
#include "save/util/background_threads.h"
#include "save/util/task_controller.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The main thread's own CPU time: the wall time less what the scheduler gave to others.
double CpuSeconds(clockid_t clock) {
    timespec now{};
    ::clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}
double ThreadCpuSeconds() {
    return CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}
double ProcessCpuSeconds() {
    return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

using EntitySaveSystem::Util::BackgroundThreads;

// Sets whether the writer thread watches for work, for one benchmark.
struct WriterWatch {
    explicit WriterWatch(bool watch) {
        BackgroundThreads::Get().SetWatchFor(
            watch ? BackgroundThreads::Clock::duration(BackgroundThreads::kWatchFor)
                  : BackgroundThreads::Clock::duration::zero());
    }
    ~WriterWatch() { BackgroundThreads::Get().SetWatchFor(BackgroundThreads::kWatchFor); }
};

// What the main thread does between two saves: sleeps, keeps its core busy as a game that
// plays on with no wait for the display, or plays frames at 60 Hz, each followed by a sleep
// until the next (the display's vsync).
enum class Gap { Sleep = 0, Spin = 1, Frames = 2 };
constexpr auto kGap = std::chrono::milliseconds(50);
constexpr auto kFrame = std::chrono::microseconds(16'667);

void GameDocumentSave(benchmark::State& state) {
    const bench::GameDataFolder folder("save");
    const WriterWatch watch(state.range(1) == 1);
    host::LogCapture quiet;
    {
        host::Engine engine;
        Options options;
        options.headless = true;
        GameSession session(options);
        if (!session.Start(engine)) {
            state.SkipWithError("the scene did not load");
            return;
        }
        host::UiSystem::Current().SetDrawListsEnabled(false);
        for (int64_t frame = 0; frame < 120; ++frame) {
            session.BeforeFrame(engine, frame);
            engine.Frame(1.f / 60.f);
        }
        EntitySaveSystem::SaveManager* manager = EntitySaveSystem::SaveManager::Instance();
        auto& tasks = *manager->Get<EntitySaveSystem::Util::TaskController>();
        while (manager->IsSaving()) engine.Frame(1.f / 60.f);  // the load's own save
        const auto entities = engine.FindAll<EntitySaveSystem::SavedEntity>(true);

        const auto gap = static_cast<Gap>(state.range(0));
        int64_t frame = 120;
        auto nextFrame = Clock::now();
        std::vector<double> costs;  // main-thread seconds of each save
        costs.reserve(static_cast<size_t>(state.max_iterations));
        double stepTotal = 0;
        double stepCpuTotal = 0;
        double endTotal = 0;
        for (auto _ : state) {
            // As after a cut and an upgrade: every entity changed.
            for (auto* entity : entities) entity->SetDirty(true);
            manager->SetDirty();

            const double cpu = ThreadCpuSeconds();
            const auto start = Clock::now();
            manager->SaveData();
            const double step = Seconds(start);
            stepCpuTotal += ThreadCpuSeconds() - cpu;
            // The same gap whatever the writer's pace, so that the next save finds the caches
            // as cold; the pass that ends the save is timed wherever it falls in it.
            double end = 0;
            while (manager->IsSaving() || Clock::now() < start + kGap) {
                if (tasks.PendingCount() > 0) {
                    const auto pass = Clock::now();
                    tasks.RunActions();
                    end += Seconds(pass);
                    continue;
                }
                switch (gap) {
                    case Gap::Sleep:
                        std::this_thread::sleep_for(std::chrono::microseconds(20));
                        break;
                    case Gap::Spin:
                        for (const auto until = Clock::now() + std::chrono::microseconds(20);
                             Clock::now() < until;) {
                        }
                        break;
                    case Gap::Frames:
                        std::this_thread::sleep_until(nextFrame);  // as for the display's vsync
                        nextFrame = std::max(nextFrame + kFrame, Clock::now());
                        if (tasks.PendingCount() > 0) continue;  // timed above, not in the frame
                        session.BeforeFrame(engine, frame++);
                        engine.Frame(1.f / 60.f);
                        break;
                }
            }
            state.SetIterationTime(step + end);
            costs.push_back(step + end);
            stepTotal += step;
            endTotal += end;
        }
        const auto n = static_cast<double>(state.iterations());
        state.counters["save_step_us"] = 1e6 * stepTotal / n;
        state.counters["save_step_cpu_us"] = 1e6 * stepCpuTotal / n;
        state.counters["end_pass_us"] = 1e6 * endTotal / n;
        std::sort(costs.begin(), costs.end());
        state.counters["p50_us"] = 1e6 * costs[costs.size() / 2];
        state.counters["p99_us"] = 1e6 * costs[costs.size() * 99 / 100];
        session.Stop(engine);
    }
}
BENCHMARK(GameDocumentSave)
    ->ArgNames({"gap", "watch"})
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->Iterations(400)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The hand-off alone: an empty action started on the background threads, timed until the call
// returns (the share of the save step that is not collection).
void BackgroundHandOff(benchmark::State& state) {
    const WriterWatch watch(state.range(0) == 1);
    host::Engine engine;
    auto& tasks = engine.CreateObject("Tasks").Add<EntitySaveSystem::Util::TaskController>();
    std::atomic<int> done{0};
    double cpuTotal = 0;
    int n = 0;
    for (auto _ : state) {
        const double cpu = ThreadCpuSeconds();
        const auto start = Clock::now();
        tasks.RunOnBackground([&done] { ++done; });
        state.SetIterationTime(Seconds(start));
        cpuTotal += ThreadCpuSeconds() - cpu;
        ++n;
        while (done.load() < n) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(200));  // the thread is idle again
    }
    state.counters["cpu_us"] = 1e6 * cpuTotal / n;
}
BENCHMARK(BackgroundHandOff)
    ->ArgName("watch")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1000)  // a watching thread takes each up to a watch period later
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// What watching for work costs: the CPU time the writer thread takes between two hand-overs
// 2 s apart, as the autosave's, beyond running them; the main thread sleeps meanwhile.
void WriterWatchingCost(benchmark::State& state) {
    const WriterWatch watch(state.range(0) == 1);
    host::Engine engine;
    auto& tasks = engine.CreateObject("Tasks").Add<EntitySaveSystem::Util::TaskController>();
    double writerTotal = 0;
    for (auto _ : state) {
        const double process = ProcessCpuSeconds();
        const double main = ThreadCpuSeconds();
        tasks.RunOnBackground([] {});
        std::this_thread::sleep_for(std::chrono::seconds(2));
        writerTotal += (ProcessCpuSeconds() - process) - (ThreadCpuSeconds() - main);
    }
    state.counters["writer_cpu_us_per_save"] =
        1e6 * writerTotal / static_cast<double>(state.iterations());
}
BENCHMARK(WriterWatchingCost)
    ->ArgName("watch")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
