/*
 * Pauses the game before the settings popup shows and resumes it after hiding, logging both as
 * "settings".
 */
#include "game/popups/settings_popup.h"

#include "game/popups/game_popup.h"

HOST_DEFINE_TYPE(SettingsPopup, "SettingsPopup", host::NoFields)

void SettingsPopup::OnWillShow() {
    PopupController::OnWillShow();
    GamePopup::Shown("settings");
}

void SettingsPopup::OnDidHide() {
    PopupController::OnDidHide();
    GamePopup::Hidden("settings");
}
