/*
 * Implements the body component as a front for a Bullet rigid body that exists only while record_
 * is set. Settings such as mass and drag are kept in the component and also pushed to the world
 * when there is one. Velocities live in one place at a time: in the Bullet body while simulated,
 * otherwise in the component's own fields. Forces need a simulated body and pass through Simulated
 * first, and calls that change motion wake the body.
 */
#include "host/physics/rigid_body.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "host/core/engine.h"
#include "host/core/fields.h"
#include "host/core/log.h"
#include "host/core/same_value.h"
#include "host/core/scene_object.h"
#include "host/core/transform.h"
#include "host/physics/detail/bullet_math.h"
#include "host/physics/detail/physics_world.h"

namespace host {

HOST_DEFINE_TYPE(RigidBody, "RigidBody", [](auto& t) {
    t.Field("mass", &RigidBody::mass_);
    t.Field("drag", &RigidBody::drag_);
    t.Field("angularDrag", &RigidBody::angularDrag_);
    t.Field("useGravity", &RigidBody::useGravity_);
})

using physics_detail::PhysicsWorld;
using physics_detail::ToBullet;
using physics_detail::ToGlm;

namespace {
constexpr float kMinimumMass = 1e-7f;

// The world inertia tensor times a vector: I = R diag(local) R^T.
btVector3 TimesInertia(const btRigidBody& body, const btVector3& v) {
    // For a rotation, the transpose is the inverse: the vector goes into the body's axes, is
    // scaled there by the diagonal inertia, and is turned back to world axes.
    const btMatrix3x3& r = body.getWorldTransform().getBasis();
    return r * (body.getLocalInertia() * (r.transpose() * v));
}
}  // namespace

glm::vec3 ExplosionPush(float strength, const glm::vec3& centre, float radius,
                        float upwardsModifier, const glm::vec3& position) {
    const float distance = glm::length(position - centre);
    float falloff = 1.f;
    if (radius > 0.f) {
        if (distance > radius) return glm::vec3(0.f);
        // Strength 10, radius 4 and distance 1 give 10 * 0.75 = 7.5. At exactly the radius this
        // reaches 0, so the push fades out without a jump.
        falloff = 1.f - distance / radius;
    }
    // Only the direction uses the lowered centre; the falloff above uses the real one. With the
    // centre at the origin, a modifier of 1 and position (1, 0, 0), the push points along (1, 1,
    // 0).
    const glm::vec3 away = position - (centre - glm::vec3(0.f, upwardsModifier, 0.f));
    const float length = glm::length(away);
    // Guards the division when the position lies on the apparent centre.
    const glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.f, 1.f, 0.f);
    return direction * (strength * falloff);
}

RigidBody::~RigidBody() {
    // A body destroyed while still simulated must leave the world, which would otherwise keep a
    // record of a dead component.
    if (record_) record_->world.Remove(*this);
}

void RigidBody::SetMass(float mass) {
    // Clamped before the comparison, so setting 0 twice is no change the second time.
    mass = std::max(mass, kMinimumMass);
    if (SameValue(mass, mass_)) return;
    mass_ = mass;
    if (!record_) return;
    // Pending collider changes are settled first, since the inertia depends on the shape as well
    // as on the mass.
    record_->world.Resolve();
    record_->world.ApplyMass(*record_);
}

void RigidBody::SetDrag(float drag) {
    drag_ = drag;
    if (record_) record_->world.ApplyDrag(*record_);
}

void RigidBody::SetAngularDrag(float angularDrag) {
    angularDrag_ = angularDrag;
    if (record_) record_->world.ApplyDrag(*record_);
}

void RigidBody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (record_) record_->world.ApplyGravity(*record_);
}

glm::vec3 RigidBody::Velocity() const {
    return record_ ? ToGlm(record_->body->getLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
    if (!record_) {
        velocity_ = velocity;
        return;
    }
    record_->body->setLinearVelocity(ToBullet(velocity));
    // A sleeping body is not simulated, so without waking it the new velocity would have no effect
    // yet.
    record_->body->activate(true);
}

glm::vec3 RigidBody::AngularVelocity() const {
    return record_ ? ToGlm(record_->body->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (!record_) {
        angularVelocity_ = angularVelocity;
        return;
    }
    record_->body->setAngularVelocity(ToBullet(angularVelocity));
    record_->body->activate(true);
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!Simulated("AddForce")) return;
    btRigidBody& body = *record_->body;
    const btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // The step divides force by mass, so multiplying here cancels it: acceleration 3 on
            // mass 4 is a force of 12, which gives 3 again.
            body.applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + f);
            break;
    }
    body.activate(true);
}

void RigidBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!Simulated("AddTorque")) return;
    // The inertia comes from the colliders, which may have changed since the last step.
    record_->world.Resolve();
    btRigidBody& body = *record_->body;
    const btVector3 t = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // The same cancelling as for AddForce, but inertia differs by axis and turns with the
            // body, so it takes the full tensor instead of one factor.
            body.applyTorque(TimesInertia(body, t));
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + t);
            break;
    }
    body.activate(true);
}

void RigidBody::AddExplosionForce(float strength, const glm::vec3& centre, float radius,
                                  float upwardsModifier, ForceMode mode) {
    // Checked here although AddForce checks again: record_ is read on the next line, and the
    // warning should name this call.
    if (!Simulated("AddExplosionForce")) return;
    const glm::vec3 position = ToGlm(record_->body->getWorldTransform().getOrigin());
    AddForce(ExplosionPush(strength, centre, radius, upwardsModifier, position), mode);
}

bool RigidBody::IsSleeping() const {
    // A body outside the world counts as awake, and so does one that Bullet has only marked as
    // ready to sleep.
    return record_ && record_->body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::WakeUp() {
    if (record_) record_->body->activate(true);
}

bool RigidBody::Simulated(const char* call) {
    if (record_) return true;
    // One warning per component, shared by all the force calls and not reset when the body enters
    // the world.
    if (!warnedNotSimulated_) {
        warnedNotSimulated_ = true;
        Log::Warning("RigidBody." + std::string(call) + " on " + Owner().ToString() +
                     " is ignored: the body is not in the physics world (inactive or disabled).");
    }
    return false;
}

void RigidBody::OnEnable() {
    Component::OnEnable();
    PhysicsWorld::Of(Engine::Current()).Add(*this);
}

void RigidBody::OnDisable() {
    Component::OnDisable();
    if (record_) record_->world.Remove(*this);
    // Values set before the body entered may still be here; clearing them lets it start at rest
    // when enabled again, unless new ones are set meanwhile.
    velocity_ = glm::vec3(0.f);
    angularVelocity_ = glm::vec3(0.f);
}

}  // namespace host
