#pragma once

#include <string_view>
#include <vector>

#include "economy/core/economy_events.h"
#include "host/core/component.h"
#include "host/core/ref.h"
#include "save/saved_entity_listener.h"

namespace IdleFramework {

class CurrencyController;
class CurrencyData;
class LevelModifierController;
class ProductController;
class UpgradeController;
class UpgradeModifierController;

// The centre of the economy, one per scene: money through the main currency (the first of
// `currencies`), look-ups by id, the player's experience and level, and the game speed, which
// it writes into the tween clock's global time scale every frame. Runs before the components
// that read Instance() at their creation step.
class IdleManager : public host::Component, public EntitySaveSystem::ISavedEntityListener {
    HOST_TYPE(IdleManager, host::Component)
  public:
    static constexpr int EXECUTION_ORDER = -50;

    // -1 until the saved level is loaded.
    int level = -1;
    // 0 or less: no highest level.
    int maxLevel = -1;
    host::Ref<LevelModifierController> levelModifier;
    host::Ref<ProductController> levelReward;
    // -1 until the saved experience is loaded.
    float xp = -1.f;
    // The level's experience is reached; experience is ignored until LevelUp.
    bool levelLocked = false;
    std::vector<host::Ref<CurrencyController>> currencies;
    std::vector<host::Ref<UpgradeController>> upgrades;
    float baseSpeedMultiplier = 1.f;
    float maxAnimationSpeedMultiplier = 10.f;
    std::vector<host::Ref<UpgradeModifierController>> speedMultipliers;
    float fastForwardSpeedMultiplier = 10.f;
    bool fastForward = false;
    InvalidateEvent onInvalidate;
    SaleEvent onSale;
    LevelUpEvent onLevelUp;

    static IdleManager* Instance();

    int CurrentLevel() const { return level; }
    int MaxLevel() const { return maxLevel; }
    float CurrentLevelXp() const;
    float CurrentLevelProgress() const { return xp / CurrentLevelXp(); }
    float CurrentXp() const { return xp; }
    float CurrentLevelReward() const;
    const std::vector<host::Ref<CurrencyController>>& Currencies() const { return currencies; }
    CurrencyController* MainCurrency() const;
    float CurrentMoney() const;
    float CurrentSpeed() const;
    bool FastForward() const { return fastForward; }
    void SetFastForward(bool on) { fastForward = on; }
    bool LevelLocked() const { return levelLocked; }

    bool TryGetUpgrade(std::string_view upgradeId, UpgradeController*& upgrade) const;
    CurrencyController* GetCurrency(std::string_view currencyId) const;
    CurrencyController* GetCurrency(const CurrencyData* currencyData) const;

    void AddMoney(float value);
    bool HasEnoughMoney(float value) const;
    bool TryRemoveMoney(float value);
    // Pays the product's price, raises onSale, then adds its experience. Always true.
    bool MakeSale(ProductController* product);
    void AddXp(float value);
    // Only after the level's experience was reached (onLevelUp); raises onInvalidate.
    void LevelUp();
    void AddLevelUpReward();
    void Validate();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnRemove() override;

    // Runs at every save, with the rest of the save's code; final, so that the entity calls it
    // directly (see BaseSavedEntity::AddListener).
    [[gnu::hot]] void SaveState(EntitySaveSystem::SavedEntityData& saveData) final;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

  private:
    // The form scene events call (their methods return nothing).
    void Sell(ProductController* product) { MakeSale(product); }
    float SpeedMultiplier() const;

    bool announced = false;
};

}  // namespace IdleFramework
