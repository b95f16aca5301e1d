#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "economy/core/economy_enums.h"
#include "economy/currency/currency_controller.h"
#include "economy/currency/currency_data.h"
#include "economy/manager/idle_manager.h"
#include "economy/modifiers/upgrade_modifier_controller.h"
#include "economy/upgrades/upgrade_controller.h"
#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "save/save_manager.h"
#include "save/saved_entity.h"
#include "tests/support/temp_folder.h"

namespace economy_testing {

using IdleFramework::CurrencyController;
using IdleFramework::CurrencyData;
using IdleFramework::IdleManager;
using IdleFramework::UpgradeController;
using IdleFramework::UpgradeModifierController;

// Counts the raises of a plain event.
struct Raises {
    int count = 0;
    template <class Source>
    void Watch(Source& source) {
        source.OnInvalidate.Add(this, [this](host::Object*, const host::EventArgs&) { ++count; });
    }
};

// A real engine over a temporary data folder, with the economy's usual pieces built in one
// scene load: a root object "Economy" holding the idle manager and, on a child "Money", the
// main currency with its data asset. Restart() is the next start of the game on the same
// folder.
class EconomyTest : public ::testing::Test {
  protected:
    EconomyTest();

    // `more` runs inside the load, after the manager and the currency exist and before any
    // creation step.
    void Build(float startMoney, const std::function<void()>& more = {});
    // The same under a saved entity "economy" on the root, with a save manager that writes
    // save_data.json into the data folder; runs the first frame (the load).
    void BuildSaved(float startMoney, const std::function<void()>& more = {});

    // A new object under the root.
    template <class T>
    T& Add(const std::string& name) {
        return engine->CreateObject(name, &root->GetTransform()).Add<T>();
    }
    UpgradeController& AddUpgrade(const std::string& name, float basePrice,
                                  IncreaseMethod method = IncreaseMethod::Value,
                                  float priceIncrease = 0.f);
    // A modifier on the upgrade's object, appended to its modifiers.
    UpgradeModifierController& AddModifier(UpgradeController& upgrade, float baseModifier,
                                           IncreaseMethod method, float modifierIncrease);

    void Frames(int count = 1);
    // Frames of 0.1 s of game time.
    void Play(float seconds);
    // Plays until the save under way is written.
    void FinishSave();
    std::string StoredText() const;
    void Restart();

    testing_support::TempDataFolder folder;
    std::unique_ptr<host::Engine> engine;
    host::SceneObject* root = nullptr;
    IdleManager* manager = nullptr;
    CurrencyController* money = nullptr;
    CurrencyData* moneyData = nullptr;
    EntitySaveSystem::SaveManager* saveManager = nullptr;
};

}  // namespace economy_testing
