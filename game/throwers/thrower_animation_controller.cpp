/*
 * Registers the animator field and the three event methods under the names by which they can be
 * reached as data.
 */
#include "game/throwers/thrower_animation_controller.h"

HOST_DEFINE_TYPE(ThrowerAnimationController, "ThrowerAnimationController", [](auto& t) {
    t.Field("animator", &ThrowerAnimationController::animator);
    t.Method("SpawnProjectile", &ThrowerAnimationController::SpawnProjectile);
    t.Method("ThrowProjectile", &ThrowerAnimationController::ThrowProjectile);
    t.Method("Idle", &ThrowerAnimationController::Idle);
})
