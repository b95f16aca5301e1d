#include "game/popups/game_popup.h"

#include "game/game_manager.h"
#include "host/platform/event_log.h"

void GamePopup::Shown(const char* popup) {
    host::EmitEvent("popup_show", {{"popup", popup}});
    if (GameManager* game = GameManager::Instance()) game->ToggleGamePaused(true);
}

void GamePopup::Hidden(const char* popup) {
    // One flag for both popups: hiding either resumes the game.
    if (GameManager* game = GameManager::Instance()) game->ToggleGamePaused(false);
    host::EmitEvent("popup_hide", {{"popup", popup}});
}
