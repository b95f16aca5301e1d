#pragma once

#include <memory>

#include <btBulletCollisionCommon.h>

#include <glm/vec3.hpp>

#include "host/physics/collider.h"

namespace host::physics_detail {

// A Bullet shape for a collider's shape on an object of world scale `scale`.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, const glm::vec3& scale);

}  // namespace host::physics_detail
