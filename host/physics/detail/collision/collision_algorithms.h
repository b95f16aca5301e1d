#pragma once

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include "host/physics/detail/collision/capsule_box_algorithm.h"

namespace host::physics_detail {

// The world's algorithms for the shape pairs it meets most: closest points against a box, not
// Bullet's general convex search. Keep it alive as long as the dispatcher it is registered with.
class CollisionAlgorithms {
  public:
    CollisionAlgorithms();
    CollisionAlgorithms(const CollisionAlgorithms&) = delete;
    CollisionAlgorithms& operator=(const CollisionAlgorithms&) = delete;

    void RegisterWith(btCollisionDispatcher& dispatcher);

  private:
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere_;
    CapsuleBoxAlgorithm::CreateFunc capsuleBox_;
    CapsuleBoxAlgorithm::CreateFunc boxCapsule_;
};

}  // namespace host::physics_detail
