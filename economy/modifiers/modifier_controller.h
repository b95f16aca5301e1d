#pragma once

#include "economy/core/idle_entity_controller.h"

namespace IdleFramework {

// An entity that carries one number and applies it to another by adding or multiplying.
class ModifierController : public IdleEntityController {
    HOST_TYPE(ModifierController, IdleEntityController)
  public:
    std::string_view EntityType() const override { return "Modifier"; }

    virtual float CurrentModifier() const { return 0.f; }
    virtual float Apply(float value) const = 0;
};

}  // namespace IdleFramework
