/*
 * Tracks the throwables in play and cuts the cuttable ones in one sweep. Throwables add themselves
 * when enabled and are dropped after a cut, on leaving the zone, or when disabled, removed or
 * retired; dropping one also takes back its reticle. Spawning and parking go through here as well,
 * so that throwables and reticles can be reused from their pools.
 */
#include "game/cutting/cutting_manager.h"

#include <algorithm>

#include "feedback/animation_manager.h"
#include "feedback/haptics_manager.h"
#include "game/cutting/throwable_controller.h"
#include "game/targeting/targeting_controller.h"
#include "host/core/engine.h"
#include "host/platform/event_log.h"
#include "host/ui/layout_rect.h"

HOST_DEFINE_TYPE(CuttingManager, "CuttingManager", [](auto& t) {
    t.Field("targetingTemplate", &CuttingManager::targetingTemplate);
    t.Field("targetingTransform", &CuttingManager::targetingTransform);
    t.Field("targetingTarget", &CuttingManager::targetingTarget);
})

bool CuttingManager::HasCuttables() const {
    // A reference whose throwable has gone reads as null and does not count.
    return std::any_of(throwables.begin(), throwables.end(),
                       [](const auto& t) { return t && t->IsCuttable(); });
}

void CuttingManager::AddThrowable(ThrowableController& throwable) {
    if (std::find(throwables.begin(), throwables.end(), &throwable) != throwables.end()) return;
    throwables.emplace_back(&throwable);
    OnAddThrowable.Raise(this, ThrowableEventArgs(throwable));
}

void CuttingManager::RemoveThrowable(ThrowableController& throwable) {
    auto it = std::find(throwables.begin(), throwables.end(), &throwable);
    // Several paths can drop the same throwable, such as a cut and then its disabling; the later
    // call ends here and raises nothing.
    if (it == throwables.end()) return;
    throwables.erase(it);
    if (TargetingController* reticle = throwable.targeting.Get()) {
        // Cleared so that the throwable does not keep pointing at a reticle that may next be
        // handed to another one.
        throwable.targeting = nullptr;
        reticlePool.Park(*reticle);
    }
    OnRemoveThrowable.Raise(this, ThrowableEventArgs(throwable));
}

void CuttingManager::AddTargeting(ThrowableController& throwable) {
    // Whichever parked reticle is offered will do, so the first function accepts them all; the
    // second resets it before it is used again.
    TargetingController* reticle = reticlePool.Take(
        targetingTemplate, targetingTransform.Get(), [](TargetingController&) { return true; },
        [](TargetingController& parked) { parked.PrepareForReuse(); });
    if (!reticle) return;
    reticle->followTarget = &throwable.GetTransform();
    reticle->hitTarget = targetingTarget;
    throwable.targeting = reticle;
}

void CuttingManager::CutAll() {
    scratch.clear();
    // Copied first, because the listeners called below may add or remove throwables, which would
    // invalidate a loop over the list itself.
    for (const auto& throwable : throwables) {
        if (throwable && throwable->IsCuttable()) scratch.push_back(throwable);
    }
    // With nothing to cut there is no animation or haptic feedback either.
    if (scratch.empty()) return;
    for (const auto& throwable : scratch) {
        if (!throwable) continue;  // a listener may have removed it
        throwable->Cut();
        host::EmitEvent("cut", {{"throwable", throwable->LogId()}});
        OnCut.Raise(this, ThrowableEventArgs(*throwable));
    }
    // Asks again which ones are cut, since Cut() refuses a throwable without an enabled body; that
    // one stays in the list.
    scratch.clear();
    for (const auto& throwable : throwables) {
        if (throwable && throwable->IsCut()) scratch.push_back(throwable);
    }
    for (const auto& throwable : scratch) {
        if (throwable) RemoveThrowable(*throwable);
    }
    scratch.clear();
    AnimationManager::Instance()->CutFeedback();
    HapticsManager::Instance()->Light();
}

ThrowableController* CuttingManager::SpawnThrowable(const host::Template<ThrowableController>& from,
                                                    host::Transform* parent) {
    CuttingManager* manager = Instance();
    if (!manager) return host::Instantiate(from, parent);
    ThrowableController* throwable = manager->throwablePool.Take(
        from, parent, [](ThrowableController& parked) { return parked.ReadyForReuse(); },
        [](ThrowableController& parked) { parked.PrepareForReuse(); });
    // Marked so that Retire parks it instead of removing it; one made without a manager stays
    // unmarked.
    if (throwable) throwable->SetPooled();
    return throwable;
}

void CuttingManager::ParkThrowable(ThrowableController& throwable) {
    throwablePool.Park(throwable, [](ThrowableController& parked) { parked.OnParked(); });
}
