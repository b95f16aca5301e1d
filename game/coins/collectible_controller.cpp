/*
 * Spins the content without end and turns the first click into a single collect event.
 */
#include "game/coins/collectible_controller.h"

#include "host/tween/object_tweens.h"
#include "host/tween/tween_engine.h"

HOST_DEFINE_TYPE(CollectibleController, "CollectibleController", [](auto& t) {
    t.Field("content", &CollectibleController::content);
    t.Field("value", &CollectibleController::value);
})

void CollectibleController::OnCreate() {
    Component::OnCreate();
    AnimateRotation();
}

void CollectibleController::AnimateRotation() {
    // A full turn ends where it began, so the restart every 2 seconds does not show, and linear
    // easing keeps the speed even across it.
    host::TweenLocalRotateBy(*content, {0.f, 1.f, 0.f}, 360.f, SPIN_DURATION)
        .SetEase(host::Ease::Linear)
        .SetLoops(-1, host::LoopType::Restart);
}

void CollectibleController::OnPointerClick(host::PointerRecord&) {
    Collect();
}

void CollectibleController::Collect() {
    if (collected) return;
    // Set before the event, so a handler that leads back here cannot raise it twice.
    collected = true;
    OnCollect.Raise(this);
}
