/*
 * Builds and drives the small economy that the tests share. Build puts the scene together inside
 * one load and hands control to the caller's callback at its end, so additions exist before
 * creation begins; BuildSaved nests its own callback in the same slot. After that a test moves
 * time on with the frame helpers. Restart finishes the running save, drops the engine and leaves
 * every scene pointer null, so a test must build again before it uses them.
 */
#include "tests/economy/economy_test.h"

#include <chrono>
#include <thread>

#include "host/core/log.h"
#include "host/core/resources.h"
#include "host/core/transform.h"
#include "host/platform/files.h"
#include "host/platform/preferences.h"

namespace economy_testing {

EconomyTest::EconomyTest() : engine(std::make_unique<host::Engine>()) {
    host::Log::SetEcho(false);
}

void EconomyTest::Build(float startMoney, const std::function<void()>& more) {
    engine->LoadScene("Economy", [&] {
        root = &engine->CreateObject("Economy");
        manager = &root->Add<IdleManager>();
        moneyData = static_cast<CurrencyData*>(
            &host::Resources::Add("Money", std::make_unique<CurrencyData>()));
        moneyData->id = "money";
        moneyData->title = "Coins";
        money = &Add<CurrencyController>("Money");
        money->id = "money";
        money->prefix = "money";
        money->currencyData = moneyData;
        money->amount = startMoney;
        manager->currencies.emplace_back(money);
        if (more) more();
    });
}

void EconomyTest::BuildSaved(float startMoney, const std::function<void()>& more) {
    Build(startMoney, [&] {
        root->Add<EntitySaveSystem::SavedEntity>().id = "economy";
        saveManager = &engine->CreateObject("Save").Add<EntitySaveSystem::SaveManager>();
        saveManager->saveLocation = EntitySaveSystem::SaveManager::SaveLocation::DataFolder;
        if (more) more();
    });
    Frames();
}

UpgradeController& EconomyTest::AddUpgrade(const std::string& name, float basePrice,
                                           IncreaseMethod method, float priceIncrease) {
    auto& upgrade = Add<UpgradeController>(name);
    upgrade.id = name;
    upgrade.prefix = name;
    upgrade.basePrice = basePrice;
    upgrade.increaseMethod = method;
    upgrade.priceIncrease = priceIncrease;
    manager->upgrades.emplace_back(&upgrade);
    return upgrade;
}

UpgradeModifierController& EconomyTest::AddModifier(UpgradeController& upgrade, float baseModifier,
                                                    IncreaseMethod method, float modifierIncrease) {
    // The modifier sits on the upgrade's own object and the two are linked both ways: the modifier
    // reads its level through `upgrade`, and the upgrade finds it through its list.
    auto& modifier = upgrade.Owner().Add<UpgradeModifierController>();
    modifier.upgrade = &upgrade;
    modifier.baseModifier = baseModifier;
    modifier.increaseMethod = method;
    modifier.modifierIncrease = modifierIncrease;
    upgrade.modifiers.emplace_back(&modifier);
    return modifier;
}

void EconomyTest::Frames(int count) {
    for (int i = 0; i < count; ++i) engine->Frame();
}

void EconomyTest::Play(float seconds) {
    // The small slack absorbs rounding in the summed 0.1 s steps, which could otherwise cost an
    // extra frame.
    const double until = engine->Time().time + seconds - 1e-6;
    while (engine->Time().time < until) engine->Frame(0.1f);
}

void EconomyTest::FinishSave() {
    // The text is built on a background thread and written in a later frame.
    for (int i = 0; i < 2000 && saveManager && saveManager->IsSaving(); ++i) {
        // The sleep gives the background thread real time to work. The loop gives up after 2000
        // rounds, so a save that never ends fails the check below instead of hanging the test.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine->Frame();
    }
    ASSERT_FALSE(saveManager && saveManager->IsSaving());
}

std::string EconomyTest::StoredText() const {
    // A missing file reads as empty text, the same as an empty file.
    return host::files::ReadAll(folder.Path() / "save_data.json").value_or("");
}

void EconomyTest::Restart() {
    FinishSave();
    // The scene objects go with the engine, so the raw pointers to them are cleared right after.
    // The old engine is gone before the preferences are reloaded and the next one is made, so two
    // never exist at once.
    engine.reset();
    root = nullptr;
    manager = nullptr;
    money = nullptr;
    moneyData = nullptr;
    saveManager = nullptr;
    host::Preferences::Reload();
    engine = std::make_unique<host::Engine>();
}

}  // namespace economy_testing
