/*
 * Tells a Bullet dispatcher which algorithm creators serve sphere-box and capsule-box pairs. The
 * constructor marks the box-first creators as swapped, so each algorithm knows which body is the
 * box.
 */
#include "host/physics/detail/collision/collision_algorithms.h"

namespace host::physics_detail {

CollisionAlgorithms::CollisionAlgorithms() {
    boxSphere_.m_swapped = true;
    boxCapsule_.m_swapped = true;
}

void CollisionAlgorithms::RegisterWith(btCollisionDispatcher& dispatcher) {
    // The dispatcher looks creators up by ordered type pair, so each order needs its own entry.
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                           &sphereBox_);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                           &boxSphere_);
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                           &capsuleBox_);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                           &boxCapsule_);
}

}  // namespace host::physics_detail
