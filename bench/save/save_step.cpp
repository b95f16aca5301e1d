// Main-thread cost of one save: the collection (the save step up to handing the document to
// the background thread) plus the write in the next frame, for a document of 10 and of 10,000
// entities, to the data folder (one file, fsync'd) and to the preferences store. Building the
// text runs on the background thread and is not counted here (see document.cpp).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/platform/data_folder.h"
#include "host/platform/preferences.h"
#include "save/save_manager.h"
#include "save/saved_entity.h"
#include "save/saved_object_controller.h"
#include "save/util/task_controller.h"

namespace {

using namespace EntitySaveSystem;
using Clock = std::chrono::steady_clock;

class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "slashidle-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        host::DataFolder::Set(path_);
        host::Preferences::Reload();
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }

  private:
    std::filesystem::path path_;
};

void SaveStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto location = static_cast<SaveManager::SaveLocation>(state.range(1));
    TempFolder folder;
    host::Log::SetEcho(false);
    host::Engine engine;
    SaveManager* manager = nullptr;
    std::vector<SavedObjectController*> values;
    engine.LoadScene("Bench", [&] {
        manager = &engine.CreateObject("SaveManager").Add<SaveManager>();
        manager->saveLocation = location;
        for (int i = 0; i < count; ++i) {
            host::SceneObject& object = engine.CreateObject("e" + std::to_string(i));
            object.Add<SavedEntity>().id = "entity-" + std::to_string(i);
            values.push_back(&object.Add<SavedObjectController>());
        }
    });
    engine.Frame();
    auto& tasks = *manager->Get<Util::TaskController>();

    double collectTotal = 0;
    double writeTotal = 0;
    int n = 0;
    for (auto _ : state) {
        ++n;
        for (auto* value : values) value->SetValue(n);  // the game's own changes: not counted

        const auto start = Clock::now();
        manager->SaveData();
        const double collect = std::chrono::duration<double>(Clock::now() - start).count();

        double write = 0;
        while (manager->IsSaving()) {
            const auto pass = Clock::now();
            tasks.RunActions();
            write = std::chrono::duration<double>(Clock::now() - pass).count();
            if (manager->IsSaving()) std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        state.SetIterationTime(collect + write);
        collectTotal += collect;
        writeTotal += write;
    }
    state.counters["collect_us"] = 1e6 * collectTotal / n;
    state.counters["write_us"] = 1e6 * writeTotal / n;
}

BENCHMARK(SaveStep)
    ->ArgNames({"entities", "location"})
    ->Args({10, 1})
    ->Args({10000, 1})
    ->Args({10, 0})
    ->Args({10000, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
