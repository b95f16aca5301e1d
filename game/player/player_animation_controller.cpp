/*
 * Links the character's animation to the rest of the game: methods registered by name report hits
 * to listeners and start the effect of an attack. Effects are set up once at creation and then
 * played or stopped through the animation manager. The sense effect has a flag of its own, so
 * repeated requests do not restart it.
 */
#include "game/player/player_animation_controller.h"

#include "feedback/animation_manager.h"
#include "host/platform/event_log.h"

HOST_DEFINE_TYPE(PlayerAnimationController, "PlayerAnimationController", [](auto& t) {
    t.Field("animator", &PlayerAnimationController::animator);
    t.Field("attackUpFx", &PlayerAnimationController::attackUpFx);
    t.Field("attackDownFx", &PlayerAnimationController::attackDownFx);
    t.Field("attackMiddleFx", &PlayerAnimationController::attackMiddleFx);
    t.Field("attackSpinFx", &PlayerAnimationController::attackSpinFx);
    t.Field("ninjaSenseFx", &PlayerAnimationController::ninjaSenseFx);
    t.Method("AttackHit", &PlayerAnimationController::AttackHit);
    t.Method("AttackReady", &PlayerAnimationController::AttackReady);
    t.Method("AttackFx", &PlayerAnimationController::AttackFx);
})

std::string_view AttackTypeName(AttackType type) {
    switch (type) {
        case AttackType::AttackUp:
            return "AttackUp";
        case AttackType::AttackDown:
            return "AttackDown";
        case AttackType::AttackMiddle:
            return "AttackMiddle";
        case AttackType::AttackSpin:
            return "AttackSpin";
    }
    return {};
}

void PlayerAnimationController::OnCreate() {
    Component::OnCreate();
    AnimationManager* animation = AnimationManager::Instance();
    // Holds pointers to the fields, so the handles are not copied; a new effect field must be
    // added to this list to be set up.
    for (const auto* fx :
         {&attackUpFx, &attackDownFx, &attackMiddleFx, &attackSpinFx, &ninjaSenseFx})
        animation->InitFx(*fx);
}

void PlayerAnimationController::AttackHit() {
    // Logged before the listeners run, so the hit stands ahead of any entries they make.
    host::EmitEvent("attack_hit");
    OnAttackHit.Raise(this);
}

void PlayerAnimationController::AttackFx(AttackType attackType) {
    // Stays null for a value outside the enum or an effect that is not assigned, and then nothing
    // plays.
    host::ParticleEffect* fx = nullptr;
    switch (attackType) {
        case AttackType::AttackUp:
            fx = attackUpFx.Get();
            break;
        case AttackType::AttackDown:
            fx = attackDownFx.Get();
            break;
        case AttackType::AttackMiddle:
            fx = attackMiddleFx.Get();
            break;
        case AttackType::AttackSpin:
            fx = attackSpinFx.Get();
            break;
    }
    if (fx) AnimationManager::Instance()->PlayFx(*fx);
}

void PlayerAnimationController::PlayNinjaSense() {
    if (ninjaSense) return;
    // Set even when no effect is assigned, so that starts and stops still pair up.
    ninjaSense = true;
    if (ninjaSenseFx) AnimationManager::Instance()->PlayFx(*ninjaSenseFx);
}

void PlayerAnimationController::StopNinjaSense() {
    // A stop without an earlier start does nothing, so callers need not track whether the effect
    // is on.
    if (!ninjaSense) return;
    ninjaSense = false;
    if (ninjaSenseFx) AnimationManager::Instance()->StopFx(*ninjaSenseFx);
}
