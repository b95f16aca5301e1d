/*
 * Keeps an upgrade's bought level, derives its effective level, lock state and next price, and
 * carries out purchases. Validate does the deriving in a fixed order, since the price depends on
 * the level and on the starting price. CanUpgrade and the getters read the stored results. Changes
 * in a base upgrade arrive through OnInvalidate and mark this one dirty, so they travel down a
 * chain of upgrades. Of all this, just the bought level is saved.
 */
#include "economy/upgrades/upgrade_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "economy/core/find_by_id.h"
#include "economy/manager/idle_manager.h"
#include "economy/modifiers/upgrade_modifier_controller.h"
#include "economy/upgrades/abstract_upgrade_model.h"
#include "economy/upgrades/upgrade_data.h"
#include "host/core/log.h"
#include "host/platform/event_log.h"
#include "save/save_manager.h"

namespace IdleFramework {

HOST_DEFINE_TYPE(UpgradeController, "UpgradeController", [](auto& t) {
    t.Field("title", &UpgradeController::title);
    t.Field("icon", &UpgradeController::icon);
    t.Field("upgradeData", &UpgradeController::upgradeData);
    t.Field("baseUpgrade", &UpgradeController::baseUpgrade);
    t.Field("baseUpgradeIncreaseMethod", &UpgradeController::baseUpgradeIncreaseMethod);
    t.Field("baseUpgradeIncrease", &UpgradeController::baseUpgradeIncrease);
    t.Field("basePrice", &UpgradeController::basePrice);
    t.Field("inheritLevel", &UpgradeController::inheritLevel);
    t.Field("inheritPriceMethod", &UpgradeController::inheritPriceMethod);
    t.Field("upgradeModel", &UpgradeController::upgradeModel);
    t.Field("increaseMethod", &UpgradeController::increaseMethod);
    t.Field("priceIncrease", &UpgradeController::priceIncrease);
    t.Field("level", &UpgradeController::level);
    t.Field("maxLevel", &UpgradeController::maxLevel);
    t.Field("unlocked", &UpgradeController::unlocked);
    t.Field("unlocksAtBaseUpgradeLevelMethod", &UpgradeController::unlocksAtBaseUpgradeLevelMethod);
    t.Field("unlocksAtBaseUpgradeLevel", &UpgradeController::unlocksAtBaseUpgradeLevel);
    t.Field("modifiers", &UpgradeController::modifiers);
    t.Field("onUpgrade", &UpgradeController::onUpgrade);
    t.Method("Upgrade", &UpgradeController::Upgrade);
})

IdleFramework::UpgradeData* UpgradeController::UpgradeData() const {
    return upgradeData.Get();
}

const std::string& UpgradeController::Title() const {
    return upgradeData ? upgradeData->Title() : title;
}

const std::string& UpgradeController::Icon() const {
    return upgradeData ? upgradeData->Icon() : icon;
}

UpgradeModifierController* UpgradeController::MainModifier() const {
    return modifiers.empty() ? nullptr : modifiers.front().Get();
}

bool UpgradeController::TryGetModifier(std::string_view modifierId,
                                       UpgradeModifierController*& modifier) const {
    modifier = FindById(modifiers, modifierId);
    return modifier != nullptr;
}

// Reads currentBasePrice, so Validate has to set that first. With a starting price of 100 at level
// 2, Percent and 0.15 give 132.25, and Value and 5 give 110. Level 0 costs the starting price.
float UpgradeController::GetPriceAtLevel(int atLevel) const {
    if (upgradeModel) return upgradeModel->GetPriceAtLevel(*this, atLevel);
    const float l = static_cast<float>(atLevel);
    switch (increaseMethod) {
        case ::IncreaseMethod::Percent:
            return currentBasePrice *
                   static_cast<float>(std::pow(double{1.f + priceIncrease}, double{l}));
        case ::IncreaseMethod::Value:
            return currentBasePrice + priceIncrease * l;
    }
    return currentBasePrice;
}

// The limit is compared with the effective level, inherited levels included. A maxLevel of 0
// therefore refuses purchases from level 0 on, and a negative one sets no limit. The last test
// keeps the level + 1 in Upgrade from overflowing.
bool UpgradeController::CanUpgrade() const {
    const IdleManager* manager = IdleManager::Instance();
    return manager && manager->HasEnoughMoney(currentPrice) &&
           (maxLevel < 0 || currentLevel < maxLevel) && unlockedInHierarchy &&
           level < std::numeric_limits<int>::max();
}

void UpgradeController::Upgrade() {
    // Scene data may call it by name, past what the buy button allows: the same rules hold.
    const float paid = currentPrice;
    // The order of the tests matters: CanUpgrade is false without a manager, which makes the
    // dereference valid, and no money is taken for a purchase it refuses.
    if (!CanUpgrade() || !IdleManager::Instance()->TryRemoveMoney(paid)) return;
    SetLevel(level + 1);
    // Reports the price copied before the level rose, as currentPrice moves on to the next level's
    // price once Validate runs.
    host::EmitEvent("upgrade", {{"upgrade", id}, {"level", currentLevel}, {"price", paid}});
    EntitySaveSystem::SaveManager::SetDirty(this, false);
    // Raised last, so listeners find the money paid and the bought level already raised.
    onUpgrade.Invoke(this);
}

void UpgradeController::OnCreate() {
    IdleEntityController::OnCreate();
    EntitySaveSystem::SaveManager::AddListener(this);
    // Replaces the "not set" marker with level 0; an authored starting level is kept.
    if (level == -1) level = 0;
    if (baseUpgrade)
        baseUpgrade->OnInvalidate.Add(this, &UpgradeController::BaseUpgrade_OnInvalidate);
}

UpgradeController* UpgradeController::BaseUpgrade() const {
    return baseLinkBroken ? nullptr : baseUpgrade.Get();
}

// Walks upwards through BaseUpgrade, so a link already marked broken ends the walk. If A and B are
// each other's base, whichever validates first cuts its own link and the other keeps its base. For
// C hanging below that pair, the walk meets A twice without meeting C and returns false.
bool UpgradeController::BaseLinksComeBack() const {
    std::vector<const UpgradeController*> seen;
    for (const UpgradeController* u = BaseUpgrade(); u; u = u->BaseUpgrade()) {
        if (u == this) return true;
        // A loop further up is its members' to find.
        if (std::find(seen.begin(), seen.end(), u) != seen.end()) return false;
        seen.push_back(u);
    }
    return false;
}

void UpgradeController::Validate() {
    if (BaseLinksComeBack()) {
        // Validating along the loop would recurse without end.
        host::Log::Error("UpgradeController \"" + id + "\": its base upgrade \"" +
                         baseUpgrade->Id() + "\" leads back to it; the link is treated as absent.");
        // Uses the raw reference, since BaseUpgrade returns null once the flag is set. Without the
        // unsubscription, the cut base would go on marking this upgrade dirty.
        baseUpgrade->OnInvalidate.Remove(this, &UpgradeController::BaseUpgrade_OnInvalidate);
        baseLinkBroken = true;
    }
    const UpgradeController* base = BaseUpgrade();
    // Summed in 64 bits, so the clamp below sees the true total.
    std::int64_t combined = level;
    if (base && inheritLevel) combined += base->CurrentLevel();
    // Two levels near the int range's end would overflow their sum.
    currentLevel = static_cast<int>(std::clamp<std::int64_t>(
        combined, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    currentRelativeLevel = level;
    // Own level 3 plus inherited 4 under a maxLevel of 5 gives an effective level of 5 and a
    // relative level of 3. The bought level itself is not lowered.
    if (maxLevel > 0) {
        currentLevel = std::min(currentLevel, maxLevel);
        currentRelativeLevel = std::min(level, maxLevel);
    }

    unlockedInHierarchy = unlocked;
    // The base upgrade's level decides here, not its own lock state. The default threshold of -1
    // is met by a base at level 0.
    if (base) {
        const int threshold = unlocksAtBaseUpgradeLevelMethod == UnlockMethod::MaxLevel
                                  ? base->maxLevel
                                  : unlocksAtBaseUpgradeLevel;
        unlockedInHierarchy = unlocked && base->CurrentLevel() >= threshold;
    }

    float price = basePrice;
    if (base && inheritPriceMethod != InheritPriceMethod::None) {
        const float inherited = inheritPriceMethod == InheritPriceMethod::CurrentPrice
                                    ? base->CurrentPrice()
                                    : base->CurrentBasePrice();
        // Percent is the whole factor here, unlike priceIncrease: an inherited price of 200 with
        // 1.5 gives 300, and Value with 50 gives 250.
        switch (baseUpgradeIncreaseMethod) {
            case ::IncreaseMethod::Value:
                price = inherited + baseUpgradeIncrease;
                break;
            case ::IncreaseMethod::Percent:
                price = inherited * baseUpgradeIncrease;
                break;
        }
    }
    currentBasePrice = price;
    // Needs both the starting price and the effective level from above. With an inherited level of
    // 2 and an own level of 1, the price is the one for level 3.
    currentPrice = GetPriceAtLevel(currentLevel);

    // Runs after the levels, lock state and prices are set, so the data asset is handed an upgrade
    // whose values are complete.
    if (IdleFramework::UpgradeData* data = upgradeData.Get()) data->Validate(*this);
    IdleEntityController::Validate();
}

void UpgradeController::SaveState(EntitySaveSystem::SavedEntityData& saveData) {
    // Stores the bought level without inheritance or cap; the effective level and prices are
    // derived again after loading.
    saveData.SetValue<int>(LevelKey(), level);
}

void UpgradeController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) {
    // The present level is the fallback, so a save without this key leaves it unchanged. Marking
    // dirty afterwards gets the derived values recomputed.
    level = saveData.GetValue<int>(LevelKey(), level);
    SetDirty();
}

void UpgradeController::BaseUpgrade_OnInvalidate(host::Object*, const host::EventArgs&) {
    SetDirty();
}

}  // namespace IdleFramework
