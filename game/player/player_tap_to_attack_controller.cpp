#include "game/player/player_tap_to_attack_controller.h"

#include "game/input/play_field_input.h"
#include "game/player/player_controller.h"
#include "game/timer.h"

HOST_DEFINE_TYPE(PlayerTapToAttackController, "PlayerTapToAttackController", host::NoFields)

void PlayerTapToAttackController::OnUpdate() {
    PlayerAttackController::OnUpdate();
    if (!Tick()) return;
    if (TimerReached(timeout, time) && !PlayFieldInput::PointerOverGui() &&
        PlayFieldInput::PointerPressedThisFrame())
        player->Attack();
}
