/*
 * Registers the three authored fields of the shared growth settings under the names that data uses
 * for them; the growth formula itself is left to the derived modifiers.
 */
#include "economy/modifiers/growing_modifier_controller.h"

namespace IdleFramework {

HOST_DEFINE_TYPE(GrowingModifierController, "GrowingModifierController", [](auto& t) {
    t.Field("baseModifier", &GrowingModifierController::baseModifier);
    t.Field("modifierIncrease", &GrowingModifierController::modifierIncrease);
    t.Field("maxModifier", &GrowingModifierController::maxModifier);
})

}  // namespace IdleFramework
