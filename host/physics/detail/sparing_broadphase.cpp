/*
 * Splits broadphase proxies in two kinds by their collision mask: those with a nonzero mask live
 * in the wrapped btDbvtBroadphase, those with a zero mask are bare allocations owned here.
 * Creation picks the kind, and every later call on a proxy picks the same branch again through
 * InTree, so the stored mask must not change while the proxy exists. Queries over the whole world
 * go to the tree alone and so pass over the bare proxies.
 */
#include "host/physics/detail/sparing_broadphase.h"

#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace host::physics_detail {

btBroadphaseProxy* SparingBroadphase::createProxy(const btVector3& aabbMin,
                                                  const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup,
                                                  int collisionFilterMask,
                                                  btDispatcher* dispatcher) {
    if (collisionFilterMask != 0) {
        return tree_.createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                 collisionFilterMask, dispatcher);
    }
    // Bullet's vectors may use SIMD loads, hence the 16-byte alignment. Memory from here has to go
    // back through btAlignedFree, as destroyProxy does.
    void* memory = btAlignedAlloc(sizeof(btBroadphaseProxy), 16);
    // The zero stored as mask is what InTree reads later to recognise this proxy as one outside
    // the tree.
    return new (memory) btBroadphaseProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, 0);
}

void SparingBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (InTree(*proxy)) {
        tree_.destroyProxy(proxy, dispatcher);
        return;
    }
    // Placement new needs the destructor called by hand before the memory is released. There is no
    // tree node to unlink.
    proxy->~btBroadphaseProxy();
    btAlignedFree(proxy);
}

void SparingBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                                const btVector3& aabbMax, btDispatcher* dispatcher) {
    if (InTree(*proxy)) {
        tree_.setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    // The box is only stored for getAabb to read back; no node moves and no pairs are sought.
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
}

void SparingBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin,
                                btVector3& aabbMax) const {
    if (InTree(*proxy)) {
        tree_.getAabb(proxy, aabbMin, aabbMax);
        return;
    }
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void SparingBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                                btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                                const btVector3& aabbMax) {
    // An object made with a zero mask is therefore not reported to ray callbacks, wherever its box
    // lies.
    tree_.rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
}

void SparingBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                 btBroadphaseAabbCallback& callback) {
    tree_.aabbTest(aabbMin, aabbMax, callback);
}

void SparingBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    tree_.calculateOverlappingPairs(dispatcher);
}

btOverlappingPairCache* SparingBroadphase::getOverlappingPairCache() {
    return tree_.getOverlappingPairCache();
}

const btOverlappingPairCache* SparingBroadphase::getOverlappingPairCache() const {
    return tree_.getOverlappingPairCache();
}

void SparingBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    tree_.getBroadphaseAabb(aabbMin, aabbMax);
}

void SparingBroadphase::resetPool(btDispatcher* dispatcher) {
    // Bare proxies are untouched by this; each lasts until its own destroyProxy.
    tree_.resetPool(dispatcher);
}

void SparingBroadphase::printStats() {
    tree_.printStats();
}

}  // namespace host::physics_detail
