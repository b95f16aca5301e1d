#pragma once

#include <glm/vec3.hpp>

#include "host/core/component.h"

namespace host {

namespace physics_detail {
struct BodyRecord;
}

// How AddForce, AddTorque and AddExplosionForce apply their vector v to a body of mass m:
enum class ForceMode {
    Force,           // a force over the next physics step: the velocity changes by v / m * step
    Impulse,         // at once: the velocity changes by v / m
    VelocityChange,  // at once: the velocity changes by v, whatever the mass
    Acceleration,    // over the next physics step, whatever the mass: by v * step
};
// For torques, m is the body's inertia (from its colliders' shapes, about its object's origin).

// The push of an explosion on a body whose centre is at `position`:
//   d = |position - centre|; beyond `radius` (d > radius) the push is zero;
//   otherwise its size is strength * (1 - d / radius) (a radius of 0 or less: strength, at any
//   distance), and its direction is from centre - (0, upwardsModifier, 0) towards position
//   (straight up when the two coincide): lowering the apparent centre lifts what it pushes.
glm::vec3 ExplosionPush(float strength, const glm::vec3& centre, float radius,
                        float upwardsModifier, const glm::vec3& position);

// Makes its scene object a simulated body in the physics world, shaped by the colliders on the
// object and on descendants without a body of their own. It may be added at run time to an
// object that already has colliders, also one that stays a child of a moving parent: the world
// pose is what is simulated. After each physics step the transform takes the body's pose; a
// parent moving afterwards does not drag it along (the body's world pose is kept until the
// next step), while setting the transform itself by code moves the body there (a teleport that
// keeps its velocity).
//
// The body's centre of mass is its object's origin. A body enters the world when it is enabled
// on an active object; it starts at rest unless velocities were set before, and it leaves the
// world (and forgets its velocities) when disabled, deactivated or removed. Forces on a body
// that is not in the world are dropped, with a warning.
class RigidBody : public Component {
    HOST_TYPE(RigidBody, Component)
  public:
    ~RigidBody() override;

    // Kilograms; at least 1e-7.
    float Mass() const { return mass_; }
    void SetMass(float mass);
    // Each physics step the velocity is multiplied by 1 / (1 + drag * step): 0 keeps it, 10
    // stops a body within a fraction of a second. The same for the angular velocity.
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);

    // World units per second, and radians per second about world axes.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // AddForce(ExplosionPush(strength, centre, radius, upwardsModifier, position), mode) with
    // the body's world position.
    void AddExplosionForce(float strength, const glm::vec3& centre, float radius,
                           float upwardsModifier = 0.f, ForceMode mode = ForceMode::Force);

    // A body at rest for a while sleeps (is not simulated) until something pushes it, moves it
    // or touches it.
    bool IsSleeping() const;
    void WakeUp();
    bool InWorld() const { return record_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend struct physics_detail::BodyRecord;
    bool Simulated(const char* call);

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    // Velocities while not in the world: the ones it enters with.
    glm::vec3 velocity_{0.f};
    glm::vec3 angularVelocity_{0.f};
    bool warnedNotSimulated_ = false;
    physics_detail::BodyRecord* record_ = nullptr;
};

}  // namespace host
