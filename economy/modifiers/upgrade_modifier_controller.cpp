/*
 * Derives a number from the level of one upgrade and applies it to other values. The upgrade's
 * OnInvalidate marks the modifier dirty; Validate then reads the upgrade's lock state and level
 * and stores both results for Apply. GetModifierAtLevel holds the formula and changes no state, so
 * it can also be asked about other levels.
 */
#include "economy/modifiers/upgrade_modifier_controller.h"

#include <algorithm>
#include <cmath>

#include "economy/modifiers/apply_modifier.h"
#include "economy/upgrades/upgrade_controller.h"

namespace IdleFramework {

HOST_DEFINE_TYPE(UpgradeModifierController, "UpgradeModifierController", [](auto& t) {
    t.Field("upgrade", &UpgradeModifierController::upgrade);
    t.Field("type", &UpgradeModifierController::type);
    t.Field("useRelativeLevel", &UpgradeModifierController::useRelativeLevel);
    t.Field("increaseMethod", &UpgradeModifierController::increaseMethod);
    t.Field("minModifier", &UpgradeModifierController::minModifier);
    t.Field("unlocksWithUpgrade", &UpgradeModifierController::unlocksWithUpgrade);
})

float UpgradeModifierController::Apply(float value) const {
    return unlocked ? ApplyModifier(type, currentModifier, value) : value;
}

float UpgradeModifierController::GetModifierAtLevel(int level) const {
    const float l = static_cast<float>(level);
    const float increase = modifierIncrease;
    float value = 0.f;
    // With base 10 at level 2, Value and an increase of 3 give 16. Percent gives 12.1 for an
    // increase of 1.1, and 8.1 for -0.1, whose factor is 0.9.
    switch (increaseMethod) {
        case ::IncreaseMethod::Value:
            value = baseModifier + increase * l;
            break;
        case ::IncreaseMethod::Percent: {
            // A growing increase is the factor itself; a shrinking one is a fraction.
            const float factor = increase > 0.f ? increase : 1.f + increase;
            value = baseModifier * static_cast<float>(std::pow(double{factor}, double{l}));
            break;
        }
    }
    // An increase of exactly 0 leaves the value at baseModifier, and neither limit is applied.
    if (increase > 0.f)
        value = std::min(value, maxModifier);
    else if (increase < 0.f)
        value = std::max(value, minModifier);
    return value;
}

void UpgradeModifierController::OnCreate() {
    ModifierController::OnCreate();
    if (upgrade) upgrade->OnInvalidate.Add(this, &UpgradeModifierController::Upgrade_OnInvalidate);
}

void UpgradeModifierController::Validate() {
    // With unlocksWithUpgrade set and no upgrade linked, the modifier stays locked and Apply
    // returns its input.
    unlocked = !unlocksWithUpgrade || (upgrade && upgrade->Unlocked());
    // Without an upgrade the formula runs at level 1, so a Value modifier already includes one
    // increase.
    int level = 1;
    if (const UpgradeController* u = upgrade.Get()) {
        level =
            useRelativeLevel && u->InheritLevel() ? u->CurrentRelativeLevel() : u->CurrentLevel();
    }
    currentModifier = GetModifierAtLevel(level);
    ModifierController::Validate();
}

void UpgradeModifierController::Upgrade_OnInvalidate(host::Object*, const host::EventArgs&) {
    SetDirty();
}

}  // namespace IdleFramework
