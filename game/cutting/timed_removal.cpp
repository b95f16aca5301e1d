/*
 * Counts down by frame time, then either hands its object back to the throwable or removes it.
 */
#include "game/cutting/timed_removal.h"

#include "game/cutting/throwable_controller.h"
#include "host/core/engine.h"
#include "host/core/time.h"

HOST_DEFINE_TYPE(TimedRemoval, "TimedRemoval",
                 [](auto& t) { t.Field("seconds", &TimedRemoval::seconds); })

void TimedRemoval::OnUpdate() {
    Component::OnUpdate();
    seconds -= host::Time::DeltaTime();
    if (seconds > 0.f) return;
    if (ThrowableController* throwable = returnTo.Get()) {
        // Disabled first, because seconds stays at or below zero and a further update would return
        // the piece again.
        SetEnabled(false);
        throwable->ReturnPiece(GetTransform());
    } else {
        host::Engine::Current().Remove(Owner());
    }
}
