/*
 * Toggles the settings popup on a press, and does nothing when there is no popup instance.
 */
#include "game/popups/toggle_settings_button_action.h"

#include "game/popups/settings_popup.h"

HOST_DEFINE_TYPE(ToggleSettingsButtonAction, "ToggleSettingsButtonAction", host::NoFields)

void ToggleSettingsButtonAction::Execute() {
    ButtonAction::Execute();
    if (SettingsPopup* popup = SettingsPopup::Instance()) popup->Toggle();
}
