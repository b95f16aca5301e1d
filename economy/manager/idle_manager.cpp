/*
 * Runs the idle economy from one shared instance that finds currencies and upgrades, books sales,
 * counts experience and sets the speed of tweens. A sale pays the main currency and then adds
 * experience; reaching the level's target locks experience until LevelUp raises the level.
 * OnCreate marks level and experience as unset, LoadSavedState fills them in, and onInvalidate
 * tells dependants to read the level state again.
 */
#include "economy/manager/idle_manager.h"

#include <algorithm>
#include <limits>

#include "economy/core/extensions.h"
#include "economy/core/find_by_id.h"
#include "economy/currency/currency_controller.h"
#include "economy/modifiers/level_modifier_controller.h"
#include "economy/modifiers/upgrade_modifier_controller.h"
#include "economy/products/product_controller.h"
#include "economy/upgrades/upgrade_controller.h"
#include "host/core/engine.h"
#include "host/tween/tween_engine.h"
#include "save/save_manager.h"

namespace IdleFramework {

HOST_DEFINE_TYPE(IdleManager, "IdleManager", [](auto& t) {
    t.Order(IdleManager::EXECUTION_ORDER);
    t.Field("maxLevel", &IdleManager::maxLevel);
    t.Field("levelModifier", &IdleManager::levelModifier);
    t.Field("levelReward", &IdleManager::levelReward);
    t.Field("currencies", &IdleManager::currencies);
    t.Field("upgrades", &IdleManager::upgrades);
    t.Field("baseSpeedMultiplier", &IdleManager::baseSpeedMultiplier);
    t.Field("maxAnimationSpeedMultiplier", &IdleManager::maxAnimationSpeedMultiplier);
    t.Field("speedMultipliers", &IdleManager::speedMultipliers);
    t.Field("fastForwardSpeedMultiplier", &IdleManager::fastForwardSpeedMultiplier);
    t.Field("onInvalidate", &IdleManager::onInvalidate);
    t.Field("onSale", &IdleManager::onSale);
    t.Field("onLevelUp", &IdleManager::onLevelUp);
    t.Method("MakeSale", &IdleManager::Sell);
    t.Method("LevelUp", &IdleManager::LevelUp);
    t.Method("AddLevelUpReward", &IdleManager::AddLevelUpReward);
    t.Method("Validate", &IdleManager::Validate);
})

namespace {
host::Ref<IdleManager> instance;
}  // namespace

IdleManager* IdleManager::Instance() {
    return instance.Get();
}

float IdleManager::CurrentLevelXp() const {
    return levelModifier ? levelModifier->CurrentModifier() : 0.f;
}

float IdleManager::CurrentLevelReward() const {
    return levelReward ? levelReward->CurrentPrice() : 0.f;
}

CurrencyController* IdleManager::MainCurrency() const {
    // The order of `currencies` matters: the money methods work on the first entry alone, and if
    // that one is gone they don't fall back to a later one.
    return currencies.empty() ? nullptr : currencies.front().Get();
}

float IdleManager::CurrentMoney() const {
    const CurrencyController* main = MainCurrency();
    return main ? main->Amount() : 0.f;
}

float IdleManager::SpeedMultiplier() const {
    float multiplier = baseSpeedMultiplier;
    for (const auto& modifier : speedMultipliers) {
        // Missing modifiers count as 1. A base of 1 with modifiers 2 and 3 gives 6, which a
        // maximum of 5 then cuts to 5.
        if (modifier) multiplier *= modifier->CurrentModifier();
    }
    return std::min(multiplier, maxAnimationSpeedMultiplier);
}

float IdleManager::CurrentSpeed() const {
    // Fast forward replaces the product altogether, so neither the modifiers nor the maximum apply
    // to it.
    return fastForward ? fastForwardSpeedMultiplier : SpeedMultiplier();
}

bool IdleManager::TryGetUpgrade(std::string_view upgradeId, UpgradeController*& upgrade) const {
    upgrade = FindById(upgrades, upgradeId);
    return upgrade != nullptr;
}

CurrencyController* IdleManager::GetCurrency(std::string_view currencyId) const {
    return FindById(currencies, currencyId);
}

CurrencyController* IdleManager::GetCurrency(const CurrencyData* currencyData) const {
    for (const auto& currency : currencies) {
        if (currency && currency->currencyData == currencyData) return currency.Get();
    }
    return nullptr;
}

void IdleManager::AddMoney(float value) {
    if (CurrencyController* main = MainCurrency()) main->AddAmount(value);
}

bool IdleManager::HasEnoughMoney(float value) const {
    const CurrencyController* main = MainCurrency();
    return main && value <= main->Amount();
}

bool IdleManager::TryRemoveMoney(float value) {
    CurrencyController* main = MainCurrency();
    return main && main->TryRemoveAmount(value);
}

bool IdleManager::MakeSale(ProductController* product) {
    if (!product) return true;
    AddMoney(product->CurrentPrice());
    // Raised after the payment, so handlers see the new balance, and before the experience, so a
    // level-up caused by this sale is announced after the sale itself.
    onSale.Invoke(product);
    AddXp(product->CurrentXp());
    return true;
}

void IdleManager::AddXp(float value) {
    // Experience earned while a level-up is waiting is discarded, not stored.
    if (levelLocked) return;
    // A maxLevel of 0 or less means no limit.
    if (maxLevel > 0 && level == maxLevel) return;
    xp += value;
    if (xp >= CurrentLevelXp()) {
        // What lies beyond the threshold is dropped.
        xp = 0.f;
        // Set before the events, so that a handler may call LevelUp at once; that call returns
        // early unless the lock is on.
        levelLocked = true;
        onLevelUp.Invoke();
        onInvalidate.Invoke();
    }
    EntitySaveSystem::SaveManager::SetDirty(this, false);
}

void IdleManager::LevelUp() {
    // One reached target allows one level: a repeated call finds the lock open and changes
    // nothing.
    if (!levelLocked) return;
    levelLocked = false;
    // Stays at the largest int, because signed overflow is undefined.
    if (level < std::numeric_limits<int>::max()) ++level;
    EntitySaveSystem::SaveManager::SetDirty(this, false);
    // The next level's experience target follows the level.
    onInvalidate.Invoke();
}

void IdleManager::AddLevelUpReward() {
    if (levelReward && levelReward->CurrentPrice() > 0.f) AddMoney(levelReward->CurrentPrice());
}

void IdleManager::Validate() {
    onInvalidate.Invoke();
}

void IdleManager::OnCreate() {
    Component::OnCreate();
    if (instance) {
        // The first manager stays; this one takes no part at all.
        SetEnabled(false);
        // Returning here leaves `instance` alone and keeps this manager from being registered with
        // the save.
        host::Engine::Current().Remove(Owner());
        return;
    }
    instance = this;
    // -1 means not loaded yet. LoadSavedState fills only values still at -1, so a later load
    // leaves running progress alone.
    xp = -1.f;
    level = -1;
    EntitySaveSystem::SaveManager::AddListener(this);
}

void IdleManager::OnStart() {
    Component::OnStart();
    announced = true;
    onInvalidate.Invoke();
}

void IdleManager::OnUpdate() {
    Component::OnUpdate();
    // With both arguments 1 this is the plain current speed, read every frame so that tweens
    // follow fast forward and modifiers without a change event.
    host::Tweens().SetGlobalTimeScale(Extensions::ScaledTime(1.f, 1.f));
}

void IdleManager::OnRemove() {
    Component::OnRemove();
    // The check keeps a refused second manager from clearing the first one's registration.
    if (instance == this) instance = nullptr;
}

void IdleManager::SaveState(EntitySaveSystem::SavedEntityData& saveData) {
    saveData.SetValue<float>("xp", xp);
    saveData.SetValue<int>("level", level);
}

void IdleManager::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) {
    // Must be worked out before the next two lines overwrite the -1 markers.
    const bool firstLoad = level == -1 || xp == -1.f;
    if (level == -1) level = saveData.GetValue<int>("level", 0);
    if (xp == -1.f) xp = saveData.GetValue<float>("xp", 0.f);
    // The first-frame announcement is meant for the loaded level: when the first load comes
    // after it, the level-driven entities would keep the level -1 until the next raise.
    if (firstLoad && announced) onInvalidate.Invoke();
}

}  // namespace IdleFramework
