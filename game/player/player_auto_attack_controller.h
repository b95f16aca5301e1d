#pragma once

#include "game/player/player_attack_controller.h"

class CuttingManager;

// Attacks whenever something is cuttable and the cooldown has passed; in fever mode it
// ignores the cooldown.
class PlayerAutoAttackController : public PlayerAttackController {
    HOST_TYPE(PlayerAutoAttackController, PlayerAttackController)
  public:
    bool FeverMode() const { return feverMode; }
    void SetFeverMode(bool value) { feverMode = value; }

    void OnUpdate() override;

  private:
    static CuttingManager* cuttingManager();

    bool feverMode = false;
};
