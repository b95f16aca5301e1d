/*
 * Calls Attack on the player from its own update, once Tick allows it. Fever mode skips only the
 * timer: a pause or an unknown cooldown still stops it.
 */
#include "game/player/player_auto_attack_controller.h"

#include "game/cutting/cutting_manager.h"
#include "game/player/player_controller.h"
#include "game/timer.h"

HOST_DEFINE_TYPE(PlayerAutoAttackController, "PlayerAutoAttackController", host::NoFields)

CuttingManager* PlayerAutoAttackController::cuttingManager() {
    return CuttingManager::Instance();
}

void PlayerAutoAttackController::OnUpdate() {
    PlayerAttackController::OnUpdate();
    if (!Tick()) return;
    if ((TimerReached(timeout, time) || feverMode) && cuttingManager()->HasCuttables())
        player->Attack();
}
