#pragma once

#include <functional>
#include <string_view>

#include "host/core/component.h"
#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/core/transform.h"

namespace host::ObjectExtensions {

// Sets the object's own active flag, but only when it differs.
inline void ToggleActive(SceneObject& object, bool active) {
    if (object.ActiveSelf() != active) object.SetActive(active);
}
inline void ToggleActive(Component& component, bool active) {
    ToggleActive(component.Owner(), active);
}

// The first T of the child at `name` (a child's name, or a "a/b" path going down), or nullptr.
// `deep` does not widen the search; it is kept for the callers that pass it.
template <class T>
T* FindObject(const Transform& transform, std::string_view name, bool deep = false) {
    (void)deep;
    const Transform* child = transform.Find(name);
    return child ? child->Owner().Get<T>() : nullptr;
}
template <class T>
T* FindObject(const Component& component, std::string_view name, bool deep = false) {
    return FindObject<T>(component.GetTransform(), name, deep);
}

// Removes every child: each is detached first (so the count falls at once; its world pose is
// not kept), then removed at the end of the frame.
inline void DestroyChildren(Transform* transform) {
    while (transform && transform->ChildCount() > 0) {
        Transform& child = transform->Child(0);
        child.SetParent(nullptr, false);
        Engine::Current().Remove(child.Owner());
    }
}
// The same, calling `callback` with each child after it is detached and before it is removed.
inline void DestroyChildren(Transform* transform, const std::function<void(Transform&)>& callback) {
    while (transform && transform->ChildCount() > 0) {
        Transform& child = transform->Child(0);
        child.SetParent(nullptr, false);
        callback(child);
        Engine::Current().Remove(child.Owner());
    }
}

}  // namespace host::ObjectExtensions
