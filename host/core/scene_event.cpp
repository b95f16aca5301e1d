/*
 * Picks the object or component that a data listener calls, leaving the test of each type to the
 * caller's `matches`, so one untemplated function serves every event signature.
 */
#include "host/core/scene_event.h"

#include "host/core/scene_object.h"

namespace host {

Object* FindListenerTarget(SceneObject* object, const std::string& component,
                           const std::function<bool(const TypeInfo&)>& matches) {
    if (!object) return nullptr;
    // Tested before the loop because the object is not in its own component list.
    if (component == "SceneObject") return object;
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        Component& c = object->ComponentAt(i);
        if (matches(c.Type())) return &c;
    }
    return nullptr;
}

}  // namespace host
