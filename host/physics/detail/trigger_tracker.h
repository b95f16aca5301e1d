#pragma once

#include <cstdint>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "host/core/ref.h"

namespace host {
class Collider;
class Component;
}  // namespace host

namespace host::physics_detail {

struct ColliderRecord;

// What one trigger overlaps, by the other collider's serial.
struct TriggerContents {
    struct Entry {
        uint32_t serial;
        ColliderRecord* collider;
    };
    std::vector<Entry> inside;
    std::vector<Entry> next;  // being gathered
};

// Finds, after each step, which colliders are inside which triggers (from the contact points
// of the step), and runs the enter and leave callbacks for the changes.
class TriggerTracker {
  public:
    // `placed`: the colliders with an object of their own, in the order they entered the world.
    // `objects` is how many objects the world holds: no trigger can hold more, and a trigger
    // given room for them gathers without allocating while things enter it.
    void Update(const std::vector<ColliderRecord*>& placed, btOverlappingPairCache& worldPairs,
                size_t objects);
    // Callbacks for the changes found by the last Update. A collider removed or deactivated
    // meanwhile (also by an earlier callback) gets none.
    void Dispatch();

  private:
    struct Change {
        Ref<Collider> trigger;
        Ref<Collider> other;
        uint32_t triggerSerial;
        uint32_t otherSerial;
        bool enter;
    };

    void Gather(ColliderRecord& trigger, btOverlappingPairCache& worldPairs, size_t objects);
    void Compare(ColliderRecord& trigger);
    // Runs the callback on the components of `side`'s object and of its body's object.
    void Notify(const Change& change, bool triggerSide);

    std::vector<Change> changes_;
    std::vector<Ref<Component>> receivers_;
    btManifoldArray manifolds_;
};

}  // namespace host::physics_detail
