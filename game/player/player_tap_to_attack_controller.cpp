#include "game/player/player_tap_to_attack_controller.h"

#include "game/input/play_field_input.h"
#include "game/player/player_controller.h"
#include "game/timer.h"

HOST_DEFINE_TYPE(PlayerTapToAttackController, "PlayerTapToAttackController", host::NoFields)

void PlayerTapToAttackController::OnUpdate() {
    PlayerAttackController::OnUpdate();
    if (!Tick()) return;
    // The press is asked before the UI raycast: the same answer, without a raycast per frame.
    if (TimerReached(timeout, time) && PlayFieldInput::PointerPressedThisFrame() &&
        !PlayFieldInput::PointerOverGui())
        player->Attack();
}
