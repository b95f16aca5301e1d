#pragma once

#include <limits>

#include "economy/core/economy_enums.h"
#include "economy/modifiers/growing_modifier_controller.h"
#include "host/core/ref.h"

namespace IdleFramework {

class UpgradeController;

// A value that follows one upgrade's level; recomputed whenever the upgrade raises
// OnInvalidate. The game reads an upgrade's first one as its main modifier.
class UpgradeModifierController : public GrowingModifierController {
    HOST_TYPE(UpgradeModifierController, GrowingModifierController)
  public:
    UpgradeModifierController()
        : GrowingModifierController(std::numeric_limits<float>::infinity()) {}

    host::Ref<UpgradeController> upgrade;
    ::ModifierType type = ::ModifierType::Multiply;
    // The upgrade's own level instead of the one including its base upgrade's.
    bool useRelativeLevel = false;
    ::IncreaseMethod increaseMethod = ::IncreaseMethod::Value;
    // modifierIncrease's sign picks the limit: maxModifier when growing, minModifier when
    // shrinking.
    float minModifier = -std::numeric_limits<float>::infinity();
    // Apply changes nothing while the upgrade is locked.
    bool unlocksWithUpgrade = false;
    bool unlocked = false;
    float currentModifier = 0.f;

    std::string_view EntityType() const override { return "UpgradeModifier"; }
    // Also while locked.
    float CurrentModifier() const override { return currentModifier; }
    float Apply(float value) const override;

    ::ModifierType ModifierType() const { return type; }
    ::IncreaseMethod IncreaseMethod() const { return increaseMethod; }
    bool Unlocked() const { return unlocked; }

    float GetModifierAtLevel(int level) const;

    void OnCreate() override;
    void Validate() override;

  private:
    void Upgrade_OnInvalidate(host::Object* sender, const host::EventArgs& args);
};

}  // namespace IdleFramework
