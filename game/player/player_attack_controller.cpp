/*
 * Keeps a cooldown clock for the attack controllers derived from it. The modifier's invalidate
 * event fills timeout, each attack of the player sets time back to zero, and Tick adds frame time
 * in between. A derived controller calls Tick once per update and, when it returns true, compares
 * time with timeout itself.
 */
#include "game/player/player_attack_controller.h"

#include "economy/modifiers/upgrade_modifier_controller.h"
#include "economy/upgrades/upgrade_controller.h"
#include "game/game_manager.h"
#include "game/player/player_controller.h"
#include "host/core/time.h"

HOST_DEFINE_TYPE(PlayerAttackController, "PlayerAttackController", [](auto& t) {
    t.Field("player", &PlayerAttackController::player);
    t.Field("delayUpgrade", &PlayerAttackController::delayUpgrade);
})

void PlayerAttackController::OnEnable() {
    Component::OnEnable();
    player->OnAttack.Add(this, &PlayerAttackController::Player_OnAttack);
    delayUpgrade->MainModifier()->OnInvalidate.Add(
        this, &PlayerAttackController::DelayModifier_OnInvalidate);
}

void PlayerAttackController::OnDisable() {
    Component::OnDisable();
    player->OnAttack.Remove(this, &PlayerAttackController::Player_OnAttack);
    delayUpgrade->MainModifier()->OnInvalidate.Remove(
        this, &PlayerAttackController::DelayModifier_OnInvalidate);
}

bool PlayerAttackController::Tick() {
    if (GameManager* game = GameManager::Instance(); game && game->Paused()) return false;
    // Written as a negated test so that a NaN timeout stops the controller just as a negative one
    // does.
    if (!(timeout >= 0.f)) return false;
    time += host::Time::DeltaTime();
    return true;
}

// Runs only from the invalidate event, so timeout keeps its initial -1 until the modifier first
// raises it.
void PlayerAttackController::UpdateTimeout() {
    timeout = delayUpgrade->MainModifier()->CurrentModifier();
    // So that the first attack after a change of the cooldown may come at once.
    time = timeout;
}

void PlayerAttackController::Player_OnAttack(host::Object*, const host::EventArgs&) {
    time = 0.f;
}

void PlayerAttackController::DelayModifier_OnInvalidate(host::Object*, const host::EventArgs&) {
    UpdateTimeout();
}
