/*
 * Pauses the game before the upgrades popup shows and resumes it after hiding, logging both as
 * "upgrades".
 */
#include "game/popups/upgrades_popup.h"

#include "game/popups/game_popup.h"

HOST_DEFINE_TYPE(UpgradesPopup, "UpgradesPopup", host::NoFields)

void UpgradesPopup::OnWillShow() {
    PopupController::OnWillShow();
    GamePopup::Shown("upgrades");
}

void UpgradesPopup::OnDidHide() {
    PopupController::OnDidHide();
    GamePopup::Hidden("upgrades");
}
