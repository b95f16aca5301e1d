#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/component.h"
#include "host/core/component_cast.h"
#include "host/core/layers.h"

namespace host {

class Scene;

// A node of the scene: a name, a layer, an active flag, a transform (a layout rectangle for UI
// objects), components and child objects, all owned here.
class SceneObject : public Object {
  public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The text form used in log lines.
    std::string ToString() const { return name_ + " (SceneObject)"; }

    int Layer() const { return layer_; }
    void SetLayer(int layer);
    // Changes whenever any object's layer changes: what keeps the layers of many objects can
    // leave them unread while it holds.
    static uint64_t LayerVersion();

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs the creation, enable and disable steps that the change calls for.
    void SetActive(bool active);

    Transform& GetTransform() const { return *transform_; }
    SceneObject* Parent() const { return parent_; }
    Scene& GetScene() const { return *scene_; }
    size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(size_t index) const { return *children_[index]; }
    // A direct child by name, or a path of names separated by "/".
    SceneObject* FindChild(std::string_view path) const;
    // "Parent/Child/Name" from the scene's root.
    std::string Path() const;

    // Components in the order they were added; the transform comes first.
    size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(size_t index) const { return *components_[index]; }

    template <class T>
    T* Get() const {
        for (const auto& c : components_) {
            if (auto* t = ComponentCast<T>(*c); t && !c->removing_) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetAll(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = ComponentCast<T>(*c); t && !c->removing_) out.push_back(t);
        }
    }
    // Self, then ancestors, nearest first.
    template <class T>
    T* GetInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (T* t = o->Get<T>()) return t;
        }
        return nullptr;
    }
    // Depth first, self first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = Get<T>()) return t;
        for (const auto& child : children_) {
            if (T* t = child->GetInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetAll(out);
        for (const auto& child : children_) child->GetAllInChildren(out, includeInactive);
    }

    // Adds a component; on an active object its creation and enable steps run at once.
    template <class T>
    T& Add() {
        auto component = std::make_unique<T>();
        T& added = *component;
        AddComponent(std::move(component));
        return added;
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    // Adds a component of a registered type; nullptr when the type is unknown or abstract.
    Component* AddComponent(const TypeInfo& type);

  private:
    friend class Engine;
    friend class Scene;
    friend class Transform;

    SceneObject(Scene& scene, std::string name, std::unique_ptr<Transform> transform);

    std::string name_;
    int layer_ = Layers::Default;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool removing_ = false;
    bool keepAcrossLoads_ = false;
    Scene* scene_;
    SceneObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

template <class T>
T* Component::Get() const {
    return owner_->Get<T>();
}
template <class T>
T* Component::GetInParent() const {
    return owner_->GetInParent<T>();
}
template <class T>
T* Component::GetInChildren(bool includeInactive) const {
    return owner_->GetInChildren<T>(includeInactive);
}
template <class T>
T& Component::Add() const {
    return owner_->Add<T>();
}

}  // namespace host
