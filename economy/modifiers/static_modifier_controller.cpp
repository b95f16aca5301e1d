/*
 * Applies a fixed authored number to a value through the shared add-or-multiply rule; with
 * modifier 2, a value of 10 becomes 12 or 20.
 */
#include "economy/modifiers/static_modifier_controller.h"

#include "economy/modifiers/apply_modifier.h"

namespace IdleFramework {

HOST_DEFINE_TYPE(StaticModifierController, "StaticModifierController", [](auto& t) {
    t.Field("modifier", &StaticModifierController::modifier);
    t.Field("type", &StaticModifierController::type);
})

float StaticModifierController::Apply(float value) const {
    return ApplyModifier(type, modifier, value);
}

}  // namespace IdleFramework
