#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "host/core/component.h"
#include "host/core/scene_object.h"

namespace host {

// The pose of a scene object relative to its parent, and the hierarchy seen from it.
// Axes: +X right, +Y up, +Z forward.
class Transform : public Component {
    HOST_TYPE(Transform, Component)
  public:
    ~Transform() override;

    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& position);
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& scale);
    // Euler angles in degrees, applied Z, then X, then Y.
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const { return glm::vec3(World()[3]); }
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const {
        UpdateWorld();
        return worldRotation_;
    }
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    glm::vec3 LossyScale() const {
        UpdateWorld();
        return lossyScale_;
    }

    // Translation * rotation * scale.
    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const { return World(); }
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const {
        return glm::vec3(World() * glm::vec4(local, 1.f));
    }
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    // Turns forward towards a world point, with `worldUp` as the up hint.
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0, 1, 0});

    Transform* Parent() const;
    // Moves this object under `parent` (nullptr: to the scene's roots). With keepWorldPose the
    // world position, rotation and scale stay; without, the local ones do.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    size_t ChildCount() const;
    Transform& Child(size_t index) const;
    // A direct child by name, or a "a/b" path of names going down.
    Transform* Find(std::string_view path) const;
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

  protected:
    // The local position or the parent changed: a layout rectangle takes its anchored
    // position from it. A turn or a new scale leaves a rectangle's placement as it was, so
    // those writes do not call it (the looping pulses of many UI objects write only scale).
    virtual void OnPositionChanged() {}

  private:
    friend class Engine;

    // The world pose, worked out from the parent's on the first read after a change.
    void UpdateWorld() const {
        if (worldStale_) WorkOutWorld();
    }
    void WorkOutWorld() const;
    const glm::mat4& World() const {
        UpdateWorld();
        return localToWorld_;
    }
    // This transform and every descendant must work their world pose out again. A stale
    // transform's descendants are all stale, so the push stops at one that is stale already.
    void MarkWorldStale() {
        if (!worldStale_) MarkSubtreeStale();
    }
    void MarkSubtreeStale();
    // The engine keeps these links in step with the objects' tree (see Engine::Attach).
    void LinkUnder(Transform* parent);
    void Unlink();

    // The tree as poses need it, beside the flags a read checks first: the staleness push
    // and a read's climb to the parent visit transforms alone, not their objects. Children
    // are linked in no particular order.
    Transform* parent_ = nullptr;
    Transform* firstChild_ = nullptr;
    Transform* nextSibling_ = nullptr;
    mutable bool worldStale_ = true;
    mutable bool inverseStale_ = true;

    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};

    // What a read after a change fills, side by side; the inverse is filled when asked for.
    mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable glm::vec3 lossyScale_{1.f};
    mutable glm::mat4 localToWorld_{1.f};
    mutable glm::mat4 worldToLocal_{1.f};
    Transform* previousSibling_ = nullptr;  // only linking and unlinking read it
};

inline Transform* Transform::Parent() const {
    return parent_;
}

// The rotation that turns +Z to `forward` with +Y as close to `up` as it can be.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
// Degrees to a rotation, applied Z, then X, then Y (so yaw is outermost).
glm::quat EulerRotation(const glm::vec3& degrees);

}  // namespace host
