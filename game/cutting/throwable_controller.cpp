#include "game/cutting/throwable_controller.h"

#include "feedback/animation_manager.h"
#include "game/cutting/cutting_manager.h"
#include "game/cutting/timed_removal.h"
#include "game/settings/game_settings.h"
#include "host/core/engine.h"
#include "host/core/object_extensions.h"
#include "host/core/singleton.h"
#include "host/physics/rigid_body.h"
#include "host/platform/event_log.h"
#include "host/tween/tween_engine.h"

HOST_DEFINE_TYPE(ThrowableController, "ThrowableController", [](auto& t) {
    t.Field("full", &ThrowableController::full);
    t.Field("split", &ThrowableController::split);
    t.Field("cutFx", &ThrowableController::cutFx);
})

namespace {
struct ThrowableCount {
    int64_t made = 0;
};
}  // namespace

void ThrowableController::OnCreate() {
    Component::OnCreate();
    logId = ++host::detail::PerRun<ThrowableCount>().made;
    host::ObjectExtensions::ToggleActive(*full, true);
    host::ObjectExtensions::ToggleActive(*split, false);
    if (AnimationManager* animation = AnimationManager::Instance()) animation->InitFx(cutFx);
}

void ThrowableController::OnEnable() {
    Component::OnEnable();
    CuttingManager::Instance()->AddThrowable(*this);
}

void ThrowableController::OnDisable() {
    Component::OnDisable();
    Unregister();
}

void ThrowableController::OnRemove() {
    Component::OnRemove();
    Unregister();
    host::EmitEvent("throwable_removed", {{"throwable", logId}});
}

void ThrowableController::Unregister() {
    // At teardown the cutting manager may already be gone.
    if (CuttingManager* manager = CuttingManager::Instance()) manager->RemoveThrowable(*this);
}

void ThrowableController::ThrowAt(const glm::vec3& position, float force) {
    host::Engine& engine = host::Engine::Current();
    const glm::vec3 from = GetTransform().Position();
    const glm::vec3 offset = position - from;
    const glm::vec3 direction = glm::length(offset) > 0.f ? glm::normalize(offset) : glm::vec3(0.f);
    host::RigidBody& body = Add<host::RigidBody>();
    body.AddForce(direction * force, host::ForceMode::Impulse);
    body.AddTorque(engine.Rand().InsideUnitSphere() * force, host::ForceMode::Impulse);
    host::EmitEvent("throw", {{"throwable", logId}});
    host::Ref<ThrowableController> self(this);
    host::Tweens()
        .DelayedCall(REMOVE_AFTER_THROW,
                     [self] {
                         if (!self) return;
                         if (CuttingManager* manager = CuttingManager::Instance())
                             manager->RemoveThrowable(*self);
                         host::Engine::Current().Remove(self->Owner());
                     })
        .SetIgnoreEngineTimeScale();
}

void ThrowableController::Cut() {
    host::RigidBody* body = Get<host::RigidBody>();
    if (!body || cut) return;
    cut = true;
    const GameSettings& settings = *GameSettings::Instance();
    const glm::vec3 centre = GetTransform().Position();
    const glm::vec3 velocity = body->Velocity() * settings.cutVelocityDamp;
    while (split->ChildCount() > 0) {
        host::Transform& piece = split->Child(0);
        // Out of the hidden container, so it shows where it was.
        piece.SetParent(nullptr, true);
        host::RigidBody& pieceBody = piece.Add<host::RigidBody>();
        pieceBody.SetVelocity(velocity);
        pieceBody.AddExplosionForce(settings.cutForce, centre, CUT_RADIUS, settings.cutUpForce,
                                    host::ForceMode::Force);
        piece.Add<TimedRemoval>().seconds = PIECE_LIFETIME;
    }
    if (cutFx) {
        if (AnimationManager* animation = AnimationManager::Instance()) animation->PlayFx(*cutFx);
    }
    host::ObjectExtensions::ToggleActive(*full, false);
}
