#include "host/physics/detail/layer_broadphase.h"

#include <bit>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace host::physics_detail {

namespace {
// How much a leaf's box grows when its object's box moves out of it: small moves inside it
// search for no pairs (Bullet's own tree broadphase grows them as much).
constexpr btScalar kLeafMargin = 0.05f;
// How many more moves like its last one a leaf's tree node makes room for: a body in flight
// moves out of its box at every step, and out of its node only every few.
constexpr btScalar kNodeLookahead = 8.f;

// The box merged with itself moved `travel` further.
btDbvtVolume Ahead(const btDbvtVolume& box, const btVector3& travel) {
    btDbvtVolume ahead = btDbvtVolume::FromMM(box.Mins() + travel, box.Maxs() + travel);
    Merge(box, ahead, ahead);
    return ahead;
}
}  // namespace

// A proxy's box decides its pairs; its tree node holds the box and room to move on, so that
// the tree changes less often than the box. Pairs start and end by the boxes alone.
struct LayerBroadphase::Proxy : btBroadphaseProxy {
    using btBroadphaseProxy::btBroadphaseProxy;
    btDbvtNode* leaf = nullptr;  // nullptr: out of the trees
    int layer = 0;
    btDbvtVolume box;
};

struct LayerBroadphase::PairFinder : btDbvt::ICollide {
    btOverlappingPairCache* pairs;
    Proxy* self;
    void Process(const btDbvtNode* leaf) override {
        auto* other = static_cast<Proxy*>(leaf->data);
        if (other != self && Intersect(other->box, self->box))
            pairs->addOverlappingPair(self, other);
    }
};

LayerBroadphase::LayerBroadphase() : pairs_(std::make_unique<btHashedOverlappingPairCache>()) {}

LayerBroadphase::~LayerBroadphase() = default;

LayerBroadphase::Proxy& LayerBroadphase::Of(btBroadphaseProxy* proxy) {
    return *static_cast<Proxy*>(proxy);
}

void LayerBroadphase::PrefetchNode(const btBroadphaseProxy& proxy) {
    if (const btDbvtNode* leaf = static_cast<const Proxy&>(proxy).leaf) __builtin_prefetch(leaf);
}

btBroadphaseProxy* LayerBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                int /*shapeType*/, void* userPtr,
                                                int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
    void* memory = btAlignedAlloc(sizeof(Proxy), 16);
    auto* proxy =
        new (memory) Proxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->m_uniqueId = ++nextId_;
    if (!InTree(*proxy)) return proxy;
    proxy->layer = std::countr_zero(static_cast<uint32_t>(collisionFilterGroup));
    proxy->box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    proxy->leaf = trees_[static_cast<size_t>(proxy->layer)].insert(proxy->box, proxy);
    filledTrees_ |= 1u << proxy->layer;
    FindPairs(*proxy, dispatcher);
    return proxy;
}

void LayerBroadphase::destroyProxy(btBroadphaseProxy* base, btDispatcher* dispatcher) {
    Proxy& proxy = Of(base);
    if (proxy.leaf) {
        btDbvt& tree = trees_[static_cast<size_t>(proxy.layer)];
        tree.remove(proxy.leaf);
        if (!tree.m_root) filledTrees_ &= ~(1u << proxy.layer);
        pairs_->removeOverlappingPairsContainingProxy(&proxy, dispatcher);
    }
    proxy.~Proxy();
    btAlignedFree(&proxy);
}

void LayerBroadphase::setAabb(btBroadphaseProxy* base, const btVector3& aabbMin,
                              const btVector3& aabbMax, btDispatcher* dispatcher) {
    Proxy& proxy = Of(base);
    proxy.m_aabbMin = aabbMin;
    proxy.m_aabbMax = aabbMax;
    if (!proxy.leaf) return;
    const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    const btVector3 from = proxy.box.Center();
    btVector3 travel(0.f, 0.f, 0.f);
    if (Intersect(proxy.box, box)) {
        // Still inside its grown box: no new pair can start.
        if (proxy.box.Contain(box)) return;
        proxy.box = box;
        proxy.box.Expand(btVector3(kLeafMargin, kLeafMargin, kLeafMargin));
        travel = (proxy.box.Center() - from) * kNodeLookahead;
    } else {
        proxy.box = box;  // a jump: no telling where it goes next
    }
    if (!proxy.leaf->volume.Contain(proxy.box)) {
        btDbvtVolume node = Ahead(proxy.box, travel);
        trees_[static_cast<size_t>(proxy.layer)].update(proxy.leaf, node);
    }
    FindPairs(proxy, dispatcher);
}

void LayerBroadphase::FindPairs(Proxy& proxy, btDispatcher* /*dispatcher*/) {
    PairFinder finder;
    finder.pairs = pairs_.get();
    finder.self = &proxy;
    for (uint32_t meets = static_cast<uint32_t>(proxy.m_collisionFilterMask) & filledTrees_;
         meets != 0; meets &= meets - 1) {
        const btDbvt& tree = trees_[static_cast<size_t>(std::countr_zero(meets))];
        tree.collideTVNoStackAlloc(tree.m_root, proxy.box, stack_, finder);
    }
}

void LayerBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin,
                              btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void LayerBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    btBroadphasePairArray& pairs = pairs_->getOverlappingPairArray();
    // From the end: a removal moves the last pair into the hole, one already looked at.
    for (int i = pairs.size() - 1; i >= 0; --i) {
        const btBroadphasePair& pair = pairs[i];
        const Proxy& a = Of(pair.m_pProxy0);
        const Proxy& b = Of(pair.m_pProxy1);
        if (!Intersect(a.box, b.box))
            pairs_->removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
    }
    for (btDbvt& tree : trees_) {
        if (tree.m_root) tree.optimizeIncremental(1);
    }
}

namespace {
// Hands the proxies of the leaves a query reaches to Bullet's callback.
struct ToCallback : btDbvt::ICollide {
    btBroadphaseAabbCallback* callback;
    void Process(const btDbvtNode* leaf) override {
        callback->process(static_cast<btBroadphaseProxy*>(leaf->data));
    }
};
}  // namespace

void LayerBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                              btBroadphaseRayCallback& rayCallback, const btVector3& /*aabbMin*/,
                              const btVector3& /*aabbMax*/) {
    ToCallback collector;
    collector.callback = &rayCallback;
    for (const btDbvt& tree : trees_) {
        if (tree.m_root) btDbvt::rayTest(tree.m_root, rayFrom, rayTo, collector);
    }
}

void LayerBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                               btBroadphaseAabbCallback& callback) {
    ToCallback collector;
    collector.callback = &callback;
    const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (const btDbvt& tree : trees_) {
        if (tree.m_root) tree.collideTVNoStackAlloc(tree.m_root, box, stack_, collector);
    }
}

void LayerBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtVolume bounds = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
    bool any = false;
    for (const btDbvt& tree : trees_) {
        if (!tree.m_root) continue;
        if (any) {
            Merge(bounds, tree.m_root->volume, bounds);
        } else {
            bounds = tree.m_root->volume;
            any = true;
        }
    }
    aabbMin = bounds.Mins();
    aabbMax = bounds.Maxs();
}

}  // namespace host::physics_detail
