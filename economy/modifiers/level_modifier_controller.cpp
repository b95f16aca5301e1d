/*
 * Turns the player's level into one number and applies it to other values. The idle manager's
 * onInvalidate marks the modifier dirty, Validate recomputes and stores the number, and Apply
 * works from that stored result without looking at the level again.
 */
#include "economy/modifiers/level_modifier_controller.h"

#include <algorithm>
#include <cmath>

#include "economy/manager/idle_manager.h"
#include "economy/modifiers/apply_modifier.h"

namespace IdleFramework {

HOST_DEFINE_TYPE(LevelModifierController, "LevelModifierController", [](auto& t) {
    t.Field("type", &LevelModifierController::type);
    t.Field("increaseMethod", &LevelModifierController::increaseMethod);
})

float LevelModifierController::Apply(float value) const {
    return ApplyModifier(type, currentModifier, value);
}

void LevelModifierController::OnCreate() {
    ModifierController::OnCreate();
    // Kept for the modifier's whole life; the guard drops it once the modifier is gone.
    if (IdleManager* manager = IdleManager::Instance()) {
        manager->onInvalidate.AddListener<IdleEntityController>(this,
                                                                &IdleEntityController::SetDirty);
    }
}

// Value grows by a fixed amount: base 1 and increase 0.1 give 1.3 at level 3. Percent raises the
// increase to the level as a power: base 1 and increase 1.1 give 1.21 at level 2. Without a
// manager the level counts as -1.
void LevelModifierController::Validate() {
    const IdleManager* manager = IdleManager::Instance();
    const float level = static_cast<float>(manager ? manager->CurrentLevel() : -1);
    float value = 0.f;
    switch (increaseMethod) {
        case ::IncreaseMethod::Value:
            value = baseModifier + modifierIncrease * level;
            break;
        case ::IncreaseMethod::Percent:
            value = baseModifier * static_cast<float>(std::pow(double{modifierIncrease}, level));
            break;
    }
    // Zero is a real cap here; a negative maxModifier switches the cap off.
    if (maxModifier >= 0.f) value = std::min(value, maxModifier);
    currentModifier = value;
    ModifierController::Validate();
}

}  // namespace IdleFramework
