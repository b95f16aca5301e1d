/*
 * Three concrete colliders that store their dimensions and describe them to the physics code as a
 * ColliderShape. Setters go through SetShapeField, so an equal value costs nothing and a new one
 * is reported to the world if the collider is in it.
 */
#include "host/physics/colliders.h"

#include "host/core/fields.h"

namespace host {

// Reading from data writes the field directly, past SetShapeField, so it does not report a shape
// change.
HOST_DEFINE_TYPE(BoxCollider, "BoxCollider", [](auto& t) { t.Field("size", &BoxCollider::size_); })

HOST_DEFINE_TYPE(SphereCollider, "SphereCollider",
                 [](auto& t) { t.Field("radius", &SphereCollider::radius_); })

HOST_DEFINE_TYPE(CapsuleCollider, "CapsuleCollider", [](auto& t) {
    t.Field("radius", &CapsuleCollider::radius_);
    t.Field("height", &CapsuleCollider::height_);
    t.Field("direction", &CapsuleCollider::direction_);
})

void BoxCollider::SetSize(const glm::vec3& size) {
    SetShapeField(size_, size);
}

ColliderShape BoxCollider::Shape() const {
    // Members not named here keep ColliderShape's defaults; kind tells which of them count.
    return {.kind = ColliderShape::Kind::Box, .size = size_};
}

void SphereCollider::SetRadius(float radius) {
    SetShapeField(radius_, radius);
}

ColliderShape SphereCollider::Shape() const {
    return {.kind = ColliderShape::Kind::Sphere, .radius = radius_};
}

void CapsuleCollider::SetRadius(float radius) {
    SetShapeField(radius_, radius);
}

void CapsuleCollider::SetHeight(float height) {
    SetShapeField(height_, height);
}

void CapsuleCollider::SetDirection(int axis) {
    SetShapeField(direction_, axis);
}

ColliderShape CapsuleCollider::Shape() const {
    return {.kind = ColliderShape::Kind::Capsule,
            .radius = radius_,
            .height = height_,
            .axis = direction_};
}

}  // namespace host
