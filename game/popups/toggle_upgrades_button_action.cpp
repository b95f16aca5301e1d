/*
 * Toggles the upgrades popup on a press, and does nothing when there is no popup instance.
 */
#include "game/popups/toggle_upgrades_button_action.h"

#include "game/popups/upgrades_popup.h"

HOST_DEFINE_TYPE(ToggleUpgradesButtonAction, "ToggleUpgradesButtonAction", host::NoFields)

void ToggleUpgradesButtonAction::Execute() {
    ButtonAction::Execute();
    if (UpgradesPopup* popup = UpgradesPopup::Instance()) popup->Toggle();
}
