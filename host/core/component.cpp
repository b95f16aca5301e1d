/*
 * Holds the parts of Component that need the engine: enabling changes and routines are passed on
 * to it, with the component as their owner.
 */
#include "host/core/component.h"

#include "host/core/engine.h"
#include "host/core/scene_object.h"

namespace host {

const TypeInfo& Component::StaticType() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = "Component";
        return t;
    }();
    return info;
}

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // With no engine running, only the flag changes and no step is called.
    if (Engine* engine = Engine::CurrentOrNull()) engine->OnEnabledChanged(*this);
}

void Component::StartRoutine(Routine routine) {
    Engine::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    Engine::Current().StopRoutines(*this);
}

}  // namespace host
