#pragma once

#include "economy/core/economy_enums.h"
#include "economy/modifiers/modifier_controller.h"

namespace IdleFramework {

// A value that follows the player's level (the idle manager's), recomputed whenever the idle
// manager raises onInvalidate.
class LevelModifierController : public ModifierController {
    HOST_TYPE(LevelModifierController, ModifierController)
  public:
    ::ModifierType type = ::ModifierType::Multiply;
    float baseModifier = 1.f;
    ::IncreaseMethod increaseMethod = ::IncreaseMethod::Value;
    // An amount per level (Value) or the factor itself (Percent: 1.1 grows by ten per cent).
    float modifierIncrease = 0.1f;
    // Negative: no highest value.
    float maxModifier = -1.f;
    float currentModifier = 0.f;

    std::string_view EntityType() const override { return "LevelModifier"; }
    float CurrentModifier() const override { return currentModifier; }
    float Apply(float value) const override;

    ::ModifierType ModifierType() const { return type; }
    float BaseModifier() const { return baseModifier; }
    void SetBaseModifier(float value) { SetProperty(baseModifier, value); }
    float ModifierIncrease() const { return modifierIncrease; }
    void SetModifierIncrease(float value) { SetProperty(modifierIncrease, value); }
    float MaxModifier() const { return maxModifier; }
    void SetMaxModifier(float value) { SetProperty(maxModifier, value); }

    void OnCreate() override;
    void Validate() override;
};

}  // namespace IdleFramework
