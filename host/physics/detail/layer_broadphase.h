#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace host::physics_detail {

// A broadphase of one bounding-volume tree per layer. A proxy's group is its layer's bit and
// its mask the layers it meets: when its object's box moves out of its own, it looks for pairs
// only in the trees of those layers, so that a crowd on a layer that does not meet itself does
// not walk its own tree. A proxy with an empty mask meets nothing: it stays out of every tree
// and costs nothing when it moves (its object still moves in the dynamics world). A proxy keeps
// the group and mask it was made with; to change them, take the object out of the world and put
// it back.
//
// Pairs start when two proxies' boxes (the objects' boxes, grown a little when they move out)
// overlap, and end at the next pair search once they no longer do. A proxy's tree node is
// larger than its box, ahead of it, so that the tree changes only every few moves.
class LayerBroadphase : public btBroadphaseInterface {
  public:
    LayerBroadphase();
    ~LayerBroadphase() override;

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
    // Ends the pairs whose leaves no longer overlap, and keeps the trees in shape.
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return pairs_.get(); }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return pairs_.get(); }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

    // Asks for the memory of a proxy's tree node, which the proxy's next box is checked against.
    static void PrefetchNode(const btBroadphaseProxy& proxy);

    static bool InTree(const btBroadphaseProxy& proxy) {
        return proxy.m_collisionFilterGroup != 0 && proxy.m_collisionFilterMask != 0;
    }

  private:
    struct Proxy;
    struct PairFinder;

    static Proxy& Of(btBroadphaseProxy* proxy);
    // Pairs of `proxy` with the leaves of the layers it meets.
    void FindPairs(Proxy& proxy, btDispatcher* dispatcher);

    std::array<btDbvt, 32> trees_;
    uint32_t filledTrees_ = 0;  // the layers whose tree has a leaf
    std::unique_ptr<btHashedOverlappingPairCache> pairs_;
    btNodeStack stack_;
    int nextId_ = 0;
};

}  // namespace host::physics_detail
