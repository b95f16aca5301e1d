/*
 * Gives the mode states access to the current game manager.
 */
#include "game/states/game_base_state.h"

#include "game/game_manager.h"

HOST_DEFINE_TYPE(GameBaseState, "GameBaseState", host::NoFields)

GameManager* GameBaseState::manager() const {
    return GameManager::Instance();
}
