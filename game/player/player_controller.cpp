/*
 * Runs one attack from trigger to finish and keeps the ninja sense in step with what can be cut.
 * Attack picks a clip and raises OnAttack, on which the attack controllers restart their
 * cooldowns. The rest comes back through the animation's events: the hit cuts, and the ready event
 * clears the attacking flag.
 */
#include "game/player/player_controller.h"

#include "game/cutting/cutting_manager.h"
#include "game/player/player_animation_controller.h"
#include "host/core/engine.h"
#include "host/platform/event_log.h"

HOST_DEFINE_TYPE(PlayerController, "PlayerController", [](auto& t) {
    t.Field("animation", &PlayerController::animation);
    t.Method("Attack", &PlayerController::Attack);
})

void PlayerController::OnCreate() {
    Component::OnCreate();
    // Attack draws its index from this list, so the list has to be filled before the first attack.
    attackTypes.assign(ALL_ATTACK_TYPES.begin(), ALL_ATTACK_TYPES.end());
}

void PlayerController::OnEnable() {
    Component::OnEnable();
    animation->OnAttackHit.Add(this, &PlayerController::Animation_OnAttackHit);
    animation->OnAttackReady.Add(this, &PlayerController::Animation_OnAttackReady);
}

void PlayerController::OnDisable() {
    Component::OnDisable();
    animation->OnAttackHit.Remove(this, &PlayerController::Animation_OnAttackHit);
    animation->OnAttackReady.Remove(this, &PlayerController::Animation_OnAttackReady);
}

void PlayerController::OnUpdate() {
    Component::OnUpdate();
    // Also while paused: the sense shows what is cuttable, not what the timers do.
    if (CuttingManager::Instance()->HasCuttables()) {
        animation->PlayNinjaSense();
    } else {
        animation->StopNinjaSense();
    }
}

void PlayerController::Attack() {
    if (attacking) return;
    // Set before OnAttack is raised, so a listener that calls Attack again from its handler is
    // turned away.
    attacking = true;
    const int index = host::Engine::Current().Rand().Range(0, static_cast<int>(attackTypes.size()));
    const std::string_view trigger = AttackTypeName(attackTypes[static_cast<size_t>(index)]);
    animation->animator->SetTrigger(trigger);
    host::EmitEvent("attack", {{"type", trigger}});
    OnAttack.Raise(this);
}

void PlayerController::Animation_OnAttackHit(host::Object*, const host::EventArgs&) {
    CuttingManager::Instance()->CutAll();
}

void PlayerController::Animation_OnAttackReady(host::Object*, const host::EventArgs&) {
    // The only place that clears the flag: without this event from the clip, each later Attack
    // call would be dropped.
    attacking = false;
}
