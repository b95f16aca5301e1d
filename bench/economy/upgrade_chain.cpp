// One purchase at the root of a chain of 1,000 upgrades, each inheriting its level and price
// from the one before: the purchase recomputes the whole chain synchronously. The peer is the
// same arithmetic over a plain array, the floor for any recompute. Heap allocations per
// purchase (the goal is none).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/alloc_counter.h"
#include "economy/currency/currency_controller.h"
#include "economy/currency/currency_data.h"
#include "economy/manager/idle_manager.h"
#include "economy/modifiers/upgrade_modifier_controller.h"
#include "economy/upgrades/upgrade_controller.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/resources.h"
#include "host/core/transform.h"
#include "host/platform/data_folder.h"
#include "save/save_manager.h"
#include "save/saved_entity.h"

using namespace IdleFramework;

namespace {

constexpr int kChain = 1000;

// Builds the scene to be measured. The raw pointers refer to components made through the engine
// and are of use only while it lives.
struct Chain {
    std::unique_ptr<host::Engine> engine = std::make_unique<host::Engine>();
    std::vector<UpgradeController*> upgrades;
    IdleManager* manager = nullptr;

    // Everything under one saved entity, as in the game, so each purchase marks it dirty.
    explicit Chain(bool withModifiers) {
        engine->LoadScene("Chain", [&] {
            host::SceneObject& root = engine->CreateObject("Economy");
            root.Add<EntitySaveSystem::SavedEntity>().id = "economy";
            manager = &root.Add<IdleManager>();
            auto& data = static_cast<CurrencyData&>(
                host::Resources::Add("Money", std::make_unique<CurrencyData>()));
            auto& money =
                engine->CreateObject("Money", &root.GetTransform()).Add<CurrencyController>();
            money.currencyData = &data;
            // Neighbouring floats at 1e30 lie about 7.6e22 apart, so taking off a small price
            // leaves the amount as it is, however long the benchmark runs.
            money.amount = 1e30f;
            manager->currencies.emplace_back(&money);
            engine->CreateObject("Save").Add<EntitySaveSystem::SaveManager>().saveLocation =
                EntitySaveSystem::SaveManager::SaveLocation::DataFolder;
            for (int i = 0; i < kChain; ++i) {
                host::SceneObject& object =
                    engine->CreateObject("Upgrade" + std::to_string(i), &root.GetTransform());
                auto& upgrade = object.Add<UpgradeController>();
                upgrade.prefix = "upgrade" + std::to_string(i);
                upgrade.basePrice = 1;
                // The first upgrade has no base and is the root. For the others back() is upgrade
                // i - 1, because the push comes at the end of the loop body.
                if (!upgrades.empty()) {
                    upgrade.baseUpgrade = upgrades.back();
                    upgrade.inheritLevel = true;
                    upgrade.inheritPriceMethod =
                        UpgradeController::InheritPriceMethod::CurrentPrice;
                }
                // The link is made in both directions: the modifier names its upgrade, and the
                // upgrade lists the modifier.
                if (withModifiers) {
                    auto& modifier = object.Add<UpgradeModifierController>();
                    modifier.upgrade = &upgrade;
                    upgrade.modifiers.emplace_back(&modifier);
                }
                upgrades.push_back(&upgrade);
            }
        });
        // One frame passes before any purchase, so its work stays out of the measurement.
        engine->Frame();
    }
};

void PurchaseAtTheRoot(benchmark::State& state) {
    // The process id keeps benchmarks running side by side out of each other's folder. It is set
    // before the chain is built, whose SaveManager saves to the data folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("slashidle-bench-" + std::to_string(::getpid()));
    host::DataFolder::Set(folder);
    host::Log::SetEcho(false);
    {
        // The block around the chain destroys the engine before the folder is removed below.
        Chain chain(state.range(0) != 0);
        UpgradeController& root = *chain.upgrades.front();
        // The first purchase may allocate things that later ones reuse, so it happens before
        // counting and timing start.
        root.Upgrade();  // warm
        bench::AllocationScope allocations;
        for (auto _ : state) root.Upgrade();
        // An average over the run: 5 allocations in 1000 purchases would show as 0.005.
        state.counters["allocs/purchase"] = benchmark::Counter(
            static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations()));
        // Only the root is bought, so the last upgrade's inherited level must equal the root's
        // own. A chain that did not recompute would otherwise pass for a fast one.
        if (chain.upgrades.back()->CurrentLevel() != root.Level())
            state.SkipWithError("the chain's last upgrade did not follow the root");
    }
    std::filesystem::remove_all(folder);
}
// Two runs, without modifiers (0) and with one on each upgrade (1), so their difference shows what
// modifiers cost.
BENCHMARK(PurchaseAtTheRoot)->ArgName("modifiers")->Arg(0)->Arg(1);

// The same values computed in a loop over plain structs.
void PlainRecompute(benchmark::State& state) {
    // `level` is what was bought for this upgrade itself; `currentLevel` adds what it inherits.
    struct Plain {
        int level = 0, currentLevel = 0;
        float currentPrice = 0, modifier = 0;
    };
    std::vector<Plain> chain(kChain);
    float money = 1e30f;
    for (auto _ : state) {
        // Pays the price left by the previous round, which is 0 in the first.
        money -= chain[0].currentPrice;
        ++chain[0].level;
        // Must run upwards, as each entry reads the one before it, already updated. After the
        // first purchase the current levels are all 1, the prices run 1, 2, 3 up to 1000, and each
        // modifier is 1.1.
        for (size_t i = 0; i < chain.size(); ++i) {
            Plain& p = chain[i];
            p.currentLevel = p.level + (i ? chain[i - 1].currentLevel : 0);
            p.currentPrice = (i ? chain[i - 1].currentPrice + 1.f : 1.f);
            p.modifier = 1.f + 0.1f * static_cast<float>(p.currentLevel);
        }
        // Nothing else reads the results, so without these the compiler could drop the loop's
        // work.
        benchmark::DoNotOptimize(chain.data());
        benchmark::DoNotOptimize(money);
    }
}
BENCHMARK(PlainRecompute);

}  // namespace

BENCHMARK_MAIN();
