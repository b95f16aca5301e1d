/*
 * Copies the controller's current levels and prices into the data's own fields through
 * TrySetProperty, then runs the inherited Validate() once all four have been handled.
 */
#include "economy/upgrades/upgrade_data.h"

#include "economy/upgrades/upgrade_controller.h"

namespace IdleFramework {

HOST_DEFINE_TYPE(UpgradeData, "UpgradeData", host::NoFields)

void UpgradeData::Validate(UpgradeController& controller) {
    TrySetProperty(currentLevel, controller.CurrentLevel());
    TrySetProperty(currentRelativeLevel, controller.CurrentRelativeLevel());
    TrySetProperty(currentBasePrice, controller.CurrentBasePrice());
    TrySetProperty(currentPrice, controller.CurrentPrice());
    Validate();
}

}  // namespace IdleFramework
