#pragma once

#include "game/states/game_base_state.h"
#include "host/core/transform.h"

// Fever mode: taps on the play field throw objects straight at the character, which attacks
// whenever anything is cuttable, until the game manager's fever timer runs out.
class GameFeverModeState : public GameBaseState {
    HOST_TYPE(GameFeverModeState, GameBaseState)
  public:
    static constexpr const char* LEVEL_NAME = "Fever Mode";
    static constexpr float THROW_FORCE = 12.f;
    static constexpr float AIM_HEIGHT = 2.f;  // above the character's origin

    // Authored: this mode's camera view and light rotation.
    host::Ref<host::Transform> camera;
    host::Ref<host::Transform> light;
    // Tap throwing is allowed: only after the opening messages.
    bool active = false;

    void OnCreate() override;
    void EnterState() override;
    void UpdateState() override;
    void ExitState() override;

  private:
    void Spawn();
};
