/*
 * Turns a collider's box, sphere or capsule into a new Bullet shape with the object's scale
 * already worked into its dimensions. Signs are dropped and half extents and radii held to a small
 * floor, so a mirrored or flattened object still gets a shape with some thickness.
 */
#include "host/physics/detail/collider_shapes.h"

#include <algorithm>

#include <glm/common.hpp>

namespace host::physics_detail {

namespace {
// Bullet's default collision margin; thinner shapes get a thinner one.
constexpr float kMargin = 0.04f;
constexpr float kSmallest = 1e-4f;

float Largest(const glm::vec3& v) {
    return std::max({v.x, v.y, v.z});
}
}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, const glm::vec3& scale) {
    const glm::vec3 s = glm::abs(scale);
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            const glm::vec3 half = glm::max(glm::abs(shape.size) * s * 0.5f, glm::vec3(kSmallest));
            auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
            // At most half the thinnest half extent, so the margin cannot use up the box: 0.02
            // gives a margin of 0.01, not 0.04.
            box->setMargin(std::min(kMargin, std::min({half.x, half.y, half.z}) * 0.5f));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(
                std::max(std::abs(shape.radius) * Largest(s), kSmallest));
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(shape.axis, 0, 2);
            // Only the two axes across the capsule widen it: with scale (2, 5, 3) and axis 1 the
            // radius grows by 3, the height by 5.
            glm::vec3 across = s;
            across[axis] = 0.f;
            const float radius = std::max(std::abs(shape.radius) * Largest(across), kSmallest);
            // Bullet's height is the cylinder between the caps.
            const float cylinder = std::max(std::abs(shape.height) * s[axis] - 2.f * radius, 0.f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
    }
    return nullptr;
}

}  // namespace host::physics_detail
