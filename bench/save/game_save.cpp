// Main-thread cost of one save of the game's own document, in the game's scene from content/:
// the save step (every saved entity collected, the document handed to the background) and the
// task-controller pass that ends the save. Saves go to save_data.json in a data folder on the
// disk of the temporary folder. The wait for the background thread is not counted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/game_session.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/platform/data_folder.h"
#include "host/platform/preferences.h"
#include "host/ui/ui_system.h"
#include "save/save_manager.h"
#include "save/saved_entity.h"
#include "save/util/task_controller.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void GameDocumentSave(benchmark::State& state) {
    const fs::path folder =
        fs::temp_directory_path() / ("slashidle-bench-save-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    host::DataFolder::Set(folder);
    host::Preferences::Reload();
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

        double stepTotal = 0;
        double endTotal = 0;
        for (auto _ : state) {
            // As after a cut and an upgrade: every entity changed.
            for (auto* entity : entities) entity->SetDirty(true);
            manager->SetDirty();

            const auto start = Clock::now();
            manager->SaveData();
            const double step = Seconds(start);
            double end = 0;
            while (manager->IsSaving()) {
                if (tasks.PendingCount() == 0) {
                    std::this_thread::sleep_for(std::chrono::microseconds(20));
                    continue;
                }
                const auto pass = Clock::now();
                tasks.RunActions();
                end += Seconds(pass);
            }
            state.SetIterationTime(step + end);
            stepTotal += step;
            endTotal += end;
        }
        const auto n = static_cast<double>(state.iterations());
        state.counters["save_step_us"] = 1e6 * stepTotal / n;
        state.counters["end_pass_us"] = 1e6 * endTotal / n;
        state.counters["entities"] = static_cast<double>(entities.size());
        session.Stop(engine);
    }
    fs::remove_all(folder);
}
BENCHMARK(GameDocumentSave)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
