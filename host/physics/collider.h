#pragma once

#include <glm/vec3.hpp>

#include "host/core/component.h"
#include "host/core/same_value.h"

namespace host {

class RigidBody;
namespace physics_detail {
struct ColliderRecord;
}

// What a collider's shape is, in its object's local units (before the object's scale).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 size{1.f};  // box: the full edge lengths
    float radius = 0.5f;  // sphere and capsule
    float height = 2.f;   // capsule: the whole length, caps included
    int axis = 1;         // capsule: 0 X, 1 Y, 2 Z
};

// A collision volume on a scene object. The colliders of an object and of its descendants that
// have no rigid body of their own make up the shape of the nearest rigid body above them (one
// compound shape); colliders with no rigid body above them are static. A trigger collider does
// not push anything; it reports colliders that enter and leave it, to the components of both
// objects, after the physics step (OnTriggerEnter / OnTriggerLeave).
//
// A static collider or a trigger follows its object's pose and scale at every step. A body's
// shape follows its own object's scale; its colliders are taken where they are relative to it
// (with their objects' scale) whenever its set of colliders changes. The object's layer decides
// what it collides with (Physics).
class Collider : public Component {
    HOST_TYPE(Collider, Component)
  public:
    ~Collider() override;

    glm::vec3 Center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);

    // The rigid body this collider moves with, or nullptr for a static collider (or one not
    // in the world: inactive, disabled).
    RigidBody* AttachedRigidBody() const;

    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // Sets a shape setting; the world takes the new shape before its next step.
    template <class T>
    void SetShapeField(T& field, const T& value) {
        if (SameValue(field, value)) return;
        field = value;
        ShapeChanged();
    }

  private:
    void ShapeChanged();

    friend struct physics_detail::ColliderRecord;
    glm::vec3 center_{0.f};
    bool isTrigger_ = false;
    physics_detail::ColliderRecord* record_ = nullptr;
};

}  // namespace host
