/*
 * Supplies a modifier whose number is authored rather than computed: CurrentModifier and Apply
 * both read the `modifier` field directly, so there is no derived copy to refresh.
 */
#pragma once

#include "economy/core/economy_enums.h"
#include "economy/modifiers/modifier_controller.h"

namespace IdleFramework {

// A fixed value.
class StaticModifierController : public ModifierController {
    HOST_TYPE(StaticModifierController, ModifierController)
  public:
    float modifier = 1.f;
    ::ModifierType type = ::ModifierType::Multiply;

    std::string_view EntityType() const override { return "StaticModifier"; }
    float CurrentModifier() const override { return modifier; }
    float Apply(float value) const override;
};

}  // namespace IdleFramework
