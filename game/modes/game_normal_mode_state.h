#pragma once

#include "game/states/game_base_state.h"
#include "host/core/transform.h"

struct ThrowableEventArgs;

// Normal mode: the throwers throw after "Tap to slice!" and "Go!", every throwable gets a
// reticle, taps attack, and every cut counts towards fever mode.
class GameNormalModeState : public GameBaseState {
    HOST_TYPE(GameNormalModeState, GameBaseState)
  public:
    static constexpr const char* LEVEL_NAME = "Normal Mode";

    // Authored: this mode's camera view (shown only while current) and light rotation.
    host::Ref<host::Transform> camera;
    host::Ref<host::Transform> light;

    void OnCreate() override;
    void EnterState() override;
    void ExitState() override;

  private:
    void CuttingManager_OnCut(host::Object* sender, const ThrowableEventArgs& args);
    void CuttingManager_OnAddThrowable(host::Object* sender, const ThrowableEventArgs& args);
};
