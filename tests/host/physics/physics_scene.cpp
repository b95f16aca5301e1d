/*
 * Turns trigger callbacks into log lines built from both objects' names, skipping an unset log or
 * hook.
 */
#include "tests/host/physics/physics_scene.h"

#include "host/core/fields.h"

namespace physics_testing {

HOST_DEFINE_TYPE(TriggerLog, "TriggerLog", host::NoFields)

void TriggerLog::OnTriggerEnter(host::Collider& other) {
    if (log) log->push_back(Owner().Name() + " enter " + other.Owner().Name());
    // The line above stays logged even if this throws.
    if (onEnter) onEnter(other);
}

void TriggerLog::OnTriggerLeave(host::Collider& other) {
    if (log) log->push_back(Owner().Name() + " leave " + other.Owner().Name());
}

}  // namespace physics_testing
