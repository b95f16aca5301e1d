#pragma once

#include "host/states/state_machine.h"

class GameManager;

// The common base of the game's mode states.
class GameBaseState : public host::State {
    HOST_TYPE(GameBaseState, host::State)
  protected:
    // The scene's game manager, looked up on every access.
    GameManager* manager() const;
};
