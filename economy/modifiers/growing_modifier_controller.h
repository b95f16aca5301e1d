#pragma once

#include "economy/modifiers/modifier_controller.h"

namespace IdleFramework {

// What the level and the upgrade modifiers share: a value that starts at baseModifier and
// grows by modifierIncrease per level, up to maxModifier. Each says what no highest value is.
class GrowingModifierController : public ModifierController {
    HOST_TYPE(GrowingModifierController, ModifierController)
  public:
    float baseModifier = 1.f;
    float modifierIncrease = 0.1f;
    float maxModifier;

    float BaseModifier() const { return baseModifier; }
    void SetBaseModifier(float value) { SetProperty(baseModifier, value); }
    float ModifierIncrease() const { return modifierIncrease; }
    void SetModifierIncrease(float value) { SetProperty(modifierIncrease, value); }
    float MaxModifier() const { return maxModifier; }
    void SetMaxModifier(float value) { SetProperty(maxModifier, value); }

  protected:
    explicit GrowingModifierController(float noHighestValue) : maxModifier(noHighestValue) {}
};

}  // namespace IdleFramework
