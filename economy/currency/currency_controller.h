#pragma once

#include <string>

#include "economy/core/idle_entity_controller.h"
#include "economy/currency/currency_data.h"
#include "host/core/ref.h"
#include "save/saved_entity_listener.h"

namespace IdleFramework {

// One amount of money, saved under `prefix` + "_amount" and mirrored into its data asset.
class CurrencyController : public IdleEntityController,
                           public EntitySaveSystem::ISavedEntityListener {
    HOST_TYPE(CurrencyController, IdleEntityController)
  public:
    host::Ref<IdleFramework::CurrencyData> currencyData;
    // -1 stands for unset and becomes 0 at the creation step.
    float amount = -1.f;

    std::string_view EntityType() const override { return "Currency"; }

    IdleFramework::CurrencyData* CurrencyData() const { return currencyData.Get(); }
    const std::string& Title() const;
    const std::string& Icon() const;

    float Amount() const { return amount; }
    // Recomputes only on a change, but marks the save dirty on every call.
    void SetAmount(float value);
    void AddAmount(float value);
    // False, and nothing changes, when more is asked than is held.
    bool TryRemoveAmount(float value);

    void OnCreate() override;
    void Validate() override;

    // Runs at every save, with the rest of the save's code; final, so that the entity calls it
    // directly (see BaseSavedEntity::AddListener).
    [[gnu::hot]] void SaveState(EntitySaveSystem::SavedEntityData& saveData) final;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

  private:
    std::string_view AmountKey() const { return PrefixedKey("_amount"); }
};

}  // namespace IdleFramework
