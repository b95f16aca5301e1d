#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <btBulletCollisionCommon.h>

namespace host::physics_detail {

// Capsule against box from the closest points of the capsule's segment and the box, instead of
// Bullet's general convex search. The geometry is Bullet's own: the box shrunk by its margin,
// then rounded by it. Lying on a face, a capsule gets the two ends of its segment's part over
// the face as contacts, so it rests at once rather than rocking onto points found step by step.
// With a trigger only overlap matters: one point, inside or not.
class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
  public:
    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                        const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool swapped);
    ~CapsuleBoxAlgorithm() override;
    CapsuleBoxAlgorithm(const CapsuleBoxAlgorithm&) = delete;
    CapsuleBoxAlgorithm& operator=(const CapsuleBoxAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(
            btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
            const btCollisionObjectWrapper* body1) override;
    };

  private:
    // Holds the capsule as its first body and the box as its second.
    btPersistentManifold* manifold_ = nullptr;
    bool swapped_;  // the box comes first in the pair
};

}  // namespace host::physics_detail
