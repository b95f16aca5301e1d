/*
 * Starts a throw whenever the thrower is active, unlocked, idle and past its delay, then lets the
 * clip's events carry it out. Throw only sets the trigger; the spawn event creates a random
 * throwable at the origin, the throw event launches it, and the idle event allows the next one.
 * isIdle and throwable hold the progress between these events. The delay comes from the upgrade's
 * modifier through its invalidate event.
 */
#include "game/throwers/thrower_controller.h"

#include <algorithm>

#include "economy/modifiers/upgrade_modifier_controller.h"
#include "economy/upgrades/upgrade_controller.h"
#include "game/cutting/cutting_manager.h"
#include "game/cutting/throwable_controller.h"
#include "game/game_manager.h"
#include "game/settings/game_settings.h"
#include "game/throwers/thrower_animation_controller.h"
#include "game/timer.h"
#include "host/core/engine.h"
#include "host/core/object_extensions.h"
#include "host/core/time.h"
#include "host/platform/event_log.h"

HOST_DEFINE_TYPE(ThrowerController, "ThrowerController", [](auto& t) {
    t.Field("active", &ThrowerController::active);
    t.Field("unlocked", &ThrowerController::unlocked);
    t.Field("content", &ThrowerController::content);
    t.Field("animation", &ThrowerController::animation);
    t.Field("throwTarget", &ThrowerController::throwTarget);
    t.Field("maxTargetDistance", &ThrowerController::maxTargetDistance);
    t.Field("throwOrigin", &ThrowerController::throwOrigin);
    t.Field("throwForce", &ThrowerController::throwForce);
    t.Field("delayUpgrade", &ThrowerController::delayUpgrade);
})

void ThrowerController::SetActive(bool value) {
    // Setting the same value again must not touch the timer, or repeated calls would keep cutting
    // the delay short.
    if (active == value) return;
    active = value;
    // Starts with the delay already used up, so that a newly activated thrower need not wait
    // through it first.
    throwTime = throwTimeout;
}

void ThrowerController::OnCreate() {
    Component::OnCreate();
    // Hidden until the first unpaused update shows it according to unlocked.
    host::ObjectExtensions::ToggleActive(*content, false);
}

void ThrowerController::OnEnable() {
    Component::OnEnable();
    animation->OnIdle.Add(this, &ThrowerController::Animation_OnIdle);
    animation->OnSpawnProjectile.Add(this, &ThrowerController::Animation_OnSpawnProjectile);
    animation->OnThrowProjectile.Add(this, &ThrowerController::Animation_OnThrowProjectile);
    delayUpgrade->MainModifier()->OnInvalidate.Add(this,
                                                   &ThrowerController::DelayModifier_OnInvalidate);
}

void ThrowerController::OnDisable() {
    Component::OnDisable();
    animation->OnIdle.Remove(this, &ThrowerController::Animation_OnIdle);
    animation->OnSpawnProjectile.Remove(this, &ThrowerController::Animation_OnSpawnProjectile);
    animation->OnThrowProjectile.Remove(this, &ThrowerController::Animation_OnThrowProjectile);
    delayUpgrade->MainModifier()->OnInvalidate.Remove(
        this, &ThrowerController::DelayModifier_OnInvalidate);
}

void ThrowerController::OnUpdate() {
    Component::OnUpdate();
    if (GameManager* game = GameManager::Instance(); game && game->Paused()) return;
    // Runs before the early return below, so a locked or inactive thrower still gets its
    // visibility updated. A change of unlocked during a pause shows only after the game resumes.
    host::ObjectExtensions::ToggleActive(*content, unlocked);
    // `!(x >= 0)` also stops a timeout that is not a number.
    if (!active || !unlocked || !isIdle || !(throwTimeout >= 0.f)) return;
    // Time counts only while idle, so the delay starts after the clip has ended. With a delay of 2
    // s and a clip that takes 1 s to reach idle, throws start about 3 s apart.
    throwTime += host::Time::DeltaTime();
    if (TimerReached(throwTimeout, throwTime)) {
        throwTime = 0.f;
        Throw();
    }
}

void ThrowerController::Throw() {
    // OnUpdate has tested this already; the check covers any other caller, so a clip under way is
    // not triggered twice.
    if (!isIdle) return;
    isIdle = false;
    animation->animator->SetTrigger(ThrowerAnimationController::THROW_TRIGGER);
    host::EmitEvent("throw_start", {{"thrower", IndexInGame()}});
}

// Finds the position in the game manager's list, for the event log: the second thrower gives 1.
// Without a manager, or when not listed, it gives -1.
int ThrowerController::IndexInGame() const {
    GameManager* game = GameManager::Instance();
    if (!game) return -1;
    const auto& all = game->throwers;
    auto it = std::find(all.begin(), all.end(), this);
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

void ThrowerController::Animation_OnIdle(host::Object*, const host::EventArgs&) {
    isIdle = true;
}

void ThrowerController::Animation_OnSpawnProjectile(host::Object*, const host::EventArgs&) {
    // A repeated spawn event keeps the throwable already in hand instead of replacing it and
    // leaving it unthrown.
    if (throwable) return;
    const auto& templates = GameSettings::Instance()->throwables;
    const int index = host::Engine::Current().Rand().Range(0, static_cast<int>(templates.size()));
    throwable =
        CuttingManager::SpawnThrowable(templates[static_cast<size_t>(index)], throwOrigin.Get());
    host::EmitEvent("spawn", {{"throwable", throwable->LogId()}, {"thrower", IndexInGame()}});
}

void ThrowerController::Animation_OnThrowProjectile(host::Object*, const host::EventArgs&) {
    // A throw event with nothing spawned before it is ignored.
    if (!throwable) return;
    // The random offset has a length of at most 1 before scaling, so with maxTargetDistance 0.5
    // the aim lands within 0.5 of the target.
    const glm::vec3 target = throwTarget->Position() +
                             host::Engine::Current().Rand().InsideUnitSphere() * maxTargetDistance;
    throwable->ThrowAt(target, throwForce);
    // Lets go of the thrown object, so that the next spawn event creates a new one.
    throwable = nullptr;
}

void ThrowerController::DelayModifier_OnInvalidate(host::Object*, const host::EventArgs&) {
    // Only the delay changes; the time already counted towards the next throw is kept.
    throwTimeout = delayUpgrade->MainModifier()->CurrentModifier();
}
