/*
 * Ties a collider's time in the physics world to its being enabled: enabling adds it, disabling or
 * destroying it removes it. A null record_ means it is not in the world, and setters then just
 * store their value.
 */
#include "host/physics/collider.h"

#include "host/core/engine.h"
#include "host/core/fields.h"
#include "host/physics/detail/physics_world.h"

namespace host {

HOST_DEFINE_TYPE(Collider, "Collider", [](auto& t) {
    t.Field("center", &Collider::center_);
    t.Field("isTrigger", &Collider::isTrigger_);
})

using physics_detail::PhysicsWorld;

Collider::~Collider() {
    if (record_) record_->world.Remove(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
    SetShapeField(center_, center);
}

void Collider::SetIsTrigger(bool isTrigger) {
    SetShapeField(isTrigger_, isTrigger);
}

void Collider::ShapeChanged() {
    if (record_) record_->world.Changed(*this);
}

RigidBody* Collider::AttachedRigidBody() const {
    if (!record_) return nullptr;
    // Resolve runs before the body is read, so this const getter can make the world do work.
    record_->world.Resolve();
    return record_->tag.body ? &record_->tag.body->component : nullptr;
}

void Collider::OnEnable() {
    Component::OnEnable();
    PhysicsWorld::Of(Engine::Current()).Add(*this);
}

void Collider::OnDisable() {
    Component::OnDisable();
    if (record_) record_->world.Remove(*this);
}

}  // namespace host
