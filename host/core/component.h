#pragma once

#include <array>
#include <vector>

#include "host/core/object.h"
#include "host/core/ref.h"
#include "host/core/type_info.h"

namespace host {

class Engine;
class SceneObject;
class Transform;
class Routine;
class Collider;

// The base of every component. Derived components override the steps they need and call the
// base first. Steps run on the main thread, driven by the engine:
//   OnCreate   once, when the scene object is first active in the hierarchy;
//   OnEnable   right after OnCreate and on every re-activation or re-enable;
//   OnStart    once, before the first OnUpdate;
//   OnUpdate, OnLateUpdate, OnFixedUpdate   while enabled and active;
//   OnDisable  when deactivated, disabled or removed;
//   OnRemove   once, when removed (only if OnCreate ran).
class Component : public Object {
  public:
    using HostBase = void;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    Component() = default;
    ~Component() override;

    SceneObject& Owner() const { return *owner_; }
    // Kept beside the owner: reaching the transform is one load from the component itself.
    Transform& GetTransform() const { return *transform_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, created, and on an object that is active in the hierarchy.
    bool ActiveAndEnabled() const { return live_; }

    template <class T>
    T* Get() const;
    template <class T>
    T* GetInParent() const;
    template <class T>
    T* GetInChildren(bool includeInactive = false) const;
    template <class T>
    T& Add() const;

    // Starts a frame routine owned by this component: it runs now up to its first wait, and
    // stops when the component is removed or its object is deactivated.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnRemove() {}
    virtual void OnValidate() {}

    // Layout steps of UI objects.
    virtual void OnSizeChanged() {}
    virtual void OnChildrenChanged() {}
    virtual void OnAnimationApplied() {}

    // Trigger volumes: another collider entered or left one of this object's triggers.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerLeave(Collider&) {}

  private:
    friend class SceneObject;
    friend class Engine;

    SceneObject* owner_ = nullptr;
    Transform* transform_ = nullptr;  // the owner's
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;
    bool removing_ = false;
    // Where it is in the engine's list of each per-frame step (see Engine::GoLive).
    std::array<int, kPerFrameStepCount> stepSlots_{-1, -1, -1};
    StepMask steps_ = 0;
    bool stepsKnown_ = false;
};

}  // namespace host
