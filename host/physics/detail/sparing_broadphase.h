#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace host::physics_detail {

// Bullet's tree broadphase, save that a proxy made with an empty collision mask stays out of
// the tree: it can meet nothing, so it costs no tree update and no overlap walk when it moves,
// and no other proxy's walk finds it. Its object still moves in the dynamics world. A proxy
// keeps the mask it was made with; to change it, take the object out of the world and put it
// back.
class SparingBroadphase : public btBroadphaseInterface {
  public:
    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                   int shapeType, void* userPtr, int collisionFilterGroup,
                                   int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                 btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                 const btVector3& aabbMax) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override;
    const btOverlappingPairCache* getOverlappingPairCache() const override;
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void resetPool(btDispatcher* dispatcher) override;
    void printStats() override;

    static bool InTree(const btBroadphaseProxy& proxy) { return proxy.m_collisionFilterMask != 0; }

  private:
    btDbvtBroadphase tree_;
};

}  // namespace host::physics_detail
