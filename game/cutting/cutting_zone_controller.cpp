/*
 * Translates trigger contacts into cutting state. The collider may belong to a child object, so
 * the throwable is looked for among its parents, and colliders without one are ignored.
 */
#include "game/cutting/cutting_zone_controller.h"

#include "game/cutting/cutting_manager.h"
#include "game/cutting/throwable_controller.h"
#include "host/physics/collider.h"
#include "host/platform/event_log.h"

HOST_DEFINE_TYPE(CuttingZoneController, "CuttingZoneController", host::NoFields)

void CuttingZoneController::OnTriggerEnter(host::Collider& other) {
    Component::OnTriggerEnter(other);
    ThrowableController* throwable = other.GetInParent<ThrowableController>();
    if (!throwable) return;
    // Tested before the flag is set, so a throwable that is already cuttable is not logged again.
    if (!throwable->IsCuttable()) host::EmitEvent("cuttable", {{"throwable", throwable->LogId()}});
    throwable->SetIsCuttable(true);
}

void CuttingZoneController::OnTriggerLeave(host::Collider& other) {
    Component::OnTriggerLeave(other);
    ThrowableController* throwable = other.GetInParent<ThrowableController>();
    if (!throwable) return;
    // A cut throwable hides its collider, which reads as leaving: it is gone from the list already.
    if (!throwable->IsCut()) host::EmitEvent("zone_exit", {{"throwable", throwable->LogId()}});
    // Does nothing for one already dropped, as RemoveThrowable ignores what is not in its list.
    CuttingManager::Instance()->RemoveThrowable(*throwable);
}
