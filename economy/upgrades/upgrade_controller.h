#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "economy/core/economy_enums.h"
#include "economy/core/economy_events.h"
#include "economy/core/idle_entity_controller.h"
#include "host/core/ref.h"
#include "save/saved_entity_listener.h"

namespace IdleFramework {

class AbstractUpgradeModel;
class UpgradeData;
class UpgradeModifierController;

// A bought level and the price of the next one. It may hang below a base upgrade: add its
// level, start its price from the base upgrade's, and stay locked until the base upgrade
// reaches a level. Its modifiers follow its level; the first is the main modifier.
class UpgradeController : public IdleEntityController,
                          public EntitySaveSystem::ISavedEntityListener {
    HOST_TYPE(UpgradeController, IdleEntityController)
  public:
    enum class InheritPriceMethod : std::int32_t { None = 0, CurrentPrice = 1, BasePrice = 2 };

    // Title and icon when there is no data asset.
    std::string title;
    std::string icon;
    host::Ref<IdleFramework::UpgradeData> upgradeData;
    host::Ref<UpgradeController> baseUpgrade;
    ::IncreaseMethod baseUpgradeIncreaseMethod = ::IncreaseMethod::Value;
    float baseUpgradeIncrease = 1.f;
    float basePrice = 0.f;
    bool inheritLevel = false;
    InheritPriceMethod inheritPriceMethod = InheritPriceMethod::None;
    host::Ref<AbstractUpgradeModel> upgradeModel;
    ::IncreaseMethod increaseMethod = ::IncreaseMethod::Value;
    // An amount per level (Value) or a fraction per level (Percent: 0.15 is fifteen per cent).
    float priceIncrease = 0.f;
    // The bought level, saved; -1 until the creation step.
    int level = -1;
    // Above 0 caps the current levels; 0 or more stops purchases there; negative: no limit.
    int maxLevel = -1;
    bool unlocked = true;
    UnlockMethod unlocksAtBaseUpgradeLevelMethod = UnlockMethod::Level;
    int unlocksAtBaseUpgradeLevel = -1;
    std::vector<host::Ref<UpgradeModifierController>> modifiers;
    UpgradeEvent onUpgrade;

    std::string_view EntityType() const override { return "Upgrade"; }

    IdleFramework::UpgradeData* UpgradeData() const;
    const std::string& Title() const;
    const std::string& Icon() const;
    // None when there is no base upgrade, or when the base links lead back to this one.
    UpgradeController* BaseUpgrade() const;

    float BasePrice() const { return basePrice; }
    void SetBasePrice(float value) { SetProperty(basePrice, value); }
    float PriceIncrease() const { return priceIncrease; }
    void SetPriceIncrease(float value) { SetProperty(priceIncrease, value); }
    int Level() const { return level; }
    void SetLevel(int value) { SetProperty(level, value); }
    int MaxLevel() const { return maxLevel; }
    void SetMaxLevel(int value) { SetProperty(maxLevel, value); }
    bool UnlockedSelf() const { return unlocked; }
    void SetUnlockedSelf(bool value) { SetProperty(unlocked, value); }

    bool InheritLevel() const { return inheritLevel && BaseUpgrade(); }
    int CurrentLevel() const { return currentLevel; }
    int CurrentRelativeLevel() const { return currentRelativeLevel; }
    float CurrentBasePrice() const { return currentBasePrice; }
    float CurrentPrice() const { return currentPrice; }
    bool Unlocked() const { return unlockedInHierarchy; }

    const std::vector<host::Ref<UpgradeModifierController>>& Modifiers() const { return modifiers; }
    UpgradeModifierController* MainModifier() const;
    bool TryGetModifier(std::string_view modifierId, UpgradeModifierController*& modifier) const;

    float GetPriceAtLevel(int atLevel) const;
    // Money, highest level and unlock state together: what a buy button asks.
    bool CanUpgrade() const;
    // Pays and raises the level when CanUpgrade holds; otherwise does nothing.
    void Upgrade();

    void OnCreate() override;
    void Validate() override;

    // Runs at every save, with the rest of the save's code; final, so that the entity calls it
    // directly (see BaseSavedEntity::AddListener).
    [[gnu::hot]] void SaveState(EntitySaveSystem::SavedEntityData& saveData) final;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

  private:
    void BaseUpgrade_OnInvalidate(host::Object* sender, const host::EventArgs& args);
    // True when following the base links from this upgrade comes back to it.
    bool BaseLinksComeBack() const;
    std::string_view LevelKey() const { return PrefixedKey("_level"); }

    int currentLevel = 0;
    int currentRelativeLevel = 0;
    float currentBasePrice = 0.f;
    float currentPrice = 0.f;
    bool unlockedInHierarchy = false;
    bool baseLinkBroken = false;  // the base links formed a loop through this upgrade
};

}  // namespace IdleFramework
