#pragma once

#include "game/player/player_attack_controller.h"

// Attacks when the player taps the play field once the cooldown has passed, whether or not
// anything is cuttable. Enabled only in normal mode.
class PlayerTapToAttackController : public PlayerAttackController {
    HOST_TYPE(PlayerTapToAttackController, PlayerAttackController)
  public:
    void OnUpdate() override;
};
