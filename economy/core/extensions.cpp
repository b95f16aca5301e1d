/*
 * Scales times and delays by the idle manager's current speed and by a multiplyer, given as a
 * number or read from an upgrade modifier. The speed is read anew on each call, so nothing here
 * needs resetting when it changes.
 */
#include "economy/core/extensions.h"

#include "economy/manager/idle_manager.h"
#include "economy/modifiers/upgrade_modifier_controller.h"

namespace IdleFramework::Extensions {
namespace {

float MultiplyerOf(const UpgradeModifierController* modifier) {
    return modifier ? modifier->CurrentModifier() : 1.f;
}

// Speed 1 without a manager, rather than a crash in a wrongly built scene.
float CurrentSpeed() {
    const IdleManager* manager = IdleManager::Instance();
    return manager ? manager->CurrentSpeed() : 1.f;
}

}  // namespace

float ScaledTime(float time, float multiplyer) {
    return CurrentSpeed() * time * multiplyer;
}

float ScaledTime(float time, const UpgradeModifierController* multiplyer) {
    return ScaledTime(time, MultiplyerOf(multiplyer));
}

float ScaledDelay(float delay, float multiplyer) {
    // At speed 2 and multiplyer 1.5, a delay of 6 becomes 2.
    return delay / CurrentSpeed() / multiplyer;
}

float ScaledDelay(float delay, const UpgradeModifierController* multiplyer) {
    return ScaledDelay(delay, MultiplyerOf(multiplyer));
}

}  // namespace IdleFramework::Extensions
