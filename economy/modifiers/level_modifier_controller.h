#pragma once

#include "economy/core/economy_enums.h"
#include "economy/modifiers/growing_modifier_controller.h"

namespace IdleFramework {

// A value that follows the player's level (the idle manager's), recomputed whenever the idle
// manager raises onInvalidate.
class LevelModifierController : public GrowingModifierController {
    HOST_TYPE(LevelModifierController, GrowingModifierController)
  public:
    LevelModifierController() : GrowingModifierController(-1.f) {}

    ::ModifierType type = ::ModifierType::Multiply;
    // modifierIncrease is an amount per level (Value) or the factor itself (Percent: 1.1
    // grows by ten per cent); a negative maxModifier means no highest value.
    ::IncreaseMethod increaseMethod = ::IncreaseMethod::Value;
    float currentModifier = 0.f;

    std::string_view EntityType() const override { return "LevelModifier"; }
    float CurrentModifier() const override { return currentModifier; }
    float Apply(float value) const override;

    ::ModifierType ModifierType() const { return type; }

    void OnCreate() override;
    void Validate() override;
};

}  // namespace IdleFramework
