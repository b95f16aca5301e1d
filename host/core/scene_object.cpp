/*
 * Keeps a scene node's components, children and flags, and passes on the changes that others must
 * react to. The constructor puts the transform first in the component list, and AddComponent
 * copies its pointer into each later component. SetActive and AddComponent store their change
 * before they call the engine, while SetLayer only raises a counter shared by all objects.
 */
#include "host/core/scene_object.h"

#include <cassert>

#include "host/core/engine.h"
#include "host/core/transform.h"

namespace host {

const TypeInfo& SceneObject::StaticType() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = "SceneObject";
        return t;
    }();
    return info;
}

SceneObject::SceneObject(Scene& scene, std::string name, std::unique_ptr<Transform> transform)
    : name_(std::move(name)), scene_(&scene) {
    if (!transform) transform = std::make_unique<Transform>();
    transform->owner_ = this;
    // The transform is a component too, so its own transform pointer refers to itself.
    transform->transform_ = transform.get();
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Children first, then components in reverse order of addition, the transform last.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

namespace {
uint64_t layerVersion = 0;
}  // namespace

void SceneObject::SetLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    ++layerVersion;
}

uint64_t SceneObject::LayerVersion() {
    return layerVersion;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Engine::Current().OnActiveChanged(*this);
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* at = this;
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // For "A/B" the name is "A" and "B" remains; without a slash the name is the whole rest
        // and the loop ends after this step.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        for (const auto& child : at->children_) {
            if (child->name_ == name) {
                next = child.get();
                break;
            }
        }
        at = next;
    }
    // Still being at `this` means the path was empty, which counts as not found.
    return const_cast<SceneObject*>(at == this ? nullptr : at);
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    // Taken before the move below empties the pointer; the component itself stays at the same
    // address.
    Component& added = *component;
    added.owner_ = this;
    added.transform_ = transform_;
    components_.push_back(std::move(component));
    Engine::Current().OnComponentAdded(added);
    return added;
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.create || !type.IsA(Component::StaticType())) return nullptr;
    std::unique_ptr<Object> made = type.create();
    // The IsA test above makes this downcast valid; release() gives up ownership, which the new
    // unique_ptr takes on the next line.
    auto* component = static_cast<Component*>(made.release());
    return &AddComponent(std::unique_ptr<Component>(component));
}

}  // namespace host
