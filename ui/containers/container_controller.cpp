/*
 * Implements the child handling that the list and paged containers build on: removing items,
 * supplying dividers and taking in new children. Creation ends in the virtual Refresh, so a
 * derived container builds its first content from there.
 */
#include "ui/containers/container_controller.h"

#include <algorithm>

#include "host/core/engine.h"

HOST_DEFINE_TYPE(ContainerControllerBase, "ContainerControllerBase", [](auto& t) {
    t.Field("dividerTemplate", &ContainerControllerBase::dividerTemplate);
})

void ContainerControllerBase::OnCreate() {
    Component::OnCreate();
    Refresh();
}

void ContainerControllerBase::DestroyItem(host::SceneObject& child) {
    // The callback runs first, while the child still exists and can be read.
    if (OnDestroyItem) OnDestroyItem(child);
    host::Engine::Current().RemoveNow(child);
}

void ContainerControllerBase::DestroyChildren() {
    host::Transform& own = GetTransform();
    // Counting down keeps the remaining indexes valid as children disappear.
    for (size_t i = own.ChildCount(); i-- > 0;) DestroyItem(own.Child(i).Owner());
}

host::SceneObject* ContainerControllerBase::GetDivider(int d) {
    std::erase_if(dividers, [](const host::Ref<host::SceneObject>& divider) { return !divider; });
    while (static_cast<int>(dividers.size()) <= d) {
        host::SceneObject* made = NewDivider();
        // A failed copy is never stored, so the pool holds no empty entries.
        if (!made) return nullptr;
        dividers.emplace_back(made);
    }
    return dividers[static_cast<size_t>(d)].Get();
}

host::SceneObject* ContainerControllerBase::NewDivider() {
    host::Transform* made = host::Instantiate(dividerTemplate);
    return made ? &made->Owner() : nullptr;
}

void ContainerControllerBase::Adopt(host::SceneObject& child) {
    child.GetTransform().SetParent(&GetTransform(), false);
    child.GetTransform().SetAsLastSibling();
}
