/*
 * Converts vectors, rotations and poses between glm and Bullet by copying components, with no
 * change of axes or units.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace host::physics_detail {

inline btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    // The glm constructor takes w first, while Bullet's takes it last; mixing them up would still
    // compile.
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace host::physics_detail
