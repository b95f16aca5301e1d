/*
 * Turns the contacts of a physics step into enter and leave callbacks. For each trigger, Update
 * has Gather build a list of touching colliders, sorted by serial, which Compare merges with the
 * list of the step before, queueing the differences. Dispatch then walks the queue and Notify runs
 * the callbacks. Update empties the queue first, so Dispatch has to run between two Updates or
 * changes are lost. Changes hold Refs and serials instead of record pointers, since callbacks may
 * remove colliders.
 */
#include "host/physics/detail/trigger_tracker.h"

#include <algorithm>
#include <exception>
#include <string>

#include "host/core/log.h"
#include "host/core/scene_object.h"
#include "host/physics/detail/physics_world.h"

namespace host::physics_detail {

namespace {
bool BySerial(const TriggerContents::Entry& a, const TriggerContents::Entry& b) {
    return a.serial < b.serial;
}

// Still the same collider in the world as when the change was found.
Collider* Current(const Ref<Collider>& ref, uint32_t serial) {
    // A live Ref is not enough: the collider may have lost its record, or have one with another
    // serial, and both give null.
    Collider* collider = ref.Get();
    if (!collider) return nullptr;
    const ColliderRecord* record = ColliderRecord::Of(*collider);
    return record && record->serial == serial ? collider : nullptr;
}

void LogFailure(const Component& receiver, bool enter, const char* what) {
    Log::Error(receiver.Type().name + (enter ? ".OnTriggerEnter" : ".OnTriggerLeave") + " failed" +
               (what ? std::string(": ") + what : std::string(".")));
}
}  // namespace

void TriggerTracker::Update(const std::vector<ColliderRecord*>& placed,
                            btOverlappingPairCache& worldPairs, size_t objects) {
    changes_.clear();
    for (ColliderRecord* record : placed) {
        // The order of placed carries over to the queue, and so to the callbacks.
        if (record->role != ColliderRole::Trigger) continue;
        Gather(*record, worldPairs, objects);
        Compare(*record);
    }
}

void TriggerTracker::Gather(ColliderRecord& trigger, btOverlappingPairCache& worldPairs,
                            size_t objects) {
    auto& next = trigger.contents.next;
    // After the swap in Compare this still holds an older step's entries; clearing drops them but
    // keeps the capacity.
    next.clear();
    // Grown with the world, geometrically, rather than entry by entry within steps.
    if (next.capacity() < objects) next.reserve(std::max(objects, 2 * next.capacity()));
    auto* ghost = static_cast<btPairCachingGhostObject*>(trigger.object.get());
    btBroadphasePairArray& pairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        // The ghost's pairs are bounding-box overlaps; the world's pair holds the step's contacts.
        btBroadphasePair* pair = worldPairs.findPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
        // Boxes can meet without the world holding a pair or a collision algorithm for them; then
        // there are no contact points to read.
        if (!pair || !pair->m_algorithm) continue;
        // Emptied for each pair because algorithms append their manifolds to the array.
        manifolds_.resize(0);
        pair->m_algorithm->getAllContactManifolds(manifolds_);
        for (int m = 0; m < manifolds_.size(); ++m) {
            const btPersistentManifold& manifold = *manifolds_[m];
            // The ghost may be either body of a manifold, and the side decides which body and
            // which point index belong to the other object.
            const bool ghostFirst = manifold.getBody0() == ghost;
            const btCollisionObject* other = ghostFirst ? manifold.getBody1() : manifold.getBody0();
            const auto* tag = static_cast<const ObjectTag*>(other->getUserPointer());
            for (int p = 0; p < manifold.getNumContacts(); ++p) {
                const btManifoldPoint& point = manifold.getContactPoint(p);
                // Bullet also keeps points whose surfaces are still slightly apart. A distance of
                // 0 or -0.01 counts as inside, 0.01 does not.
                if (point.getDistance() > 0.f) continue;
                // An object with a collider in its tag is that collider alone; otherwise it is a
                // body of several parts, and the point's index on its side tells which part was
                // touched.
                ColliderRecord* collider =
                    tag->collider ? tag->collider
                                  : tag->body->PartAt(ghostFirst ? point.m_index1 : point.m_index0);
                if (!collider) continue;
                // Two triggers: the pair is reported once, from the one that came first.
                if (collider->role == ColliderRole::Trigger && collider->serial < trigger.serial)
                    continue;
                next.push_back({collider->serial, collider});
                // Further points would name the same collider again. For a body the loop goes on,
                // as other points may touch other parts.
                if (tag->collider) break;
            }
        }
    }
    // Sorting puts duplicates side by side for unique and gives Compare the order it relies on:
    // serials 5, 2, 5 become 2, 5, 5 and then 2, 5.
    std::sort(next.begin(), next.end(), BySerial);
    next.erase(std::unique(next.begin(), next.end(),
                           [](const auto& a, const auto& b) { return a.serial == b.serial; }),
               next.end());
}

void TriggerTracker::Compare(ColliderRecord& trigger) {
    auto& before = trigger.contents.inside;
    auto& now = trigger.contents.next;
    size_t b = 0;
    size_t n = 0;
    // Walks both sorted lists in step. With 2, 5 before and 5, 9 now, 2 has left, 5 is in both and
    // advances both indices, and 9 has entered.
    while (b < before.size() || n < now.size()) {
        // The end checks come first so that neither list is read past its end; once now is used
        // up, all that remains of before has left.
        const bool left =
            n == now.size() || (b < before.size() && before[b].serial < now[n].serial);
        const bool entered = !left && (b == before.size() || now[n].serial < before[b].serial);
        if (left || entered) {
            // For a collider that left, the record pointer dates from an earlier step and must
            // still be valid here.
            const TriggerContents::Entry& entry = left ? before[b++] : now[n++];
            changes_.push_back({Ref<Collider>(&trigger.collider),
                                Ref<Collider>(&entry.collider->collider), trigger.serial,
                                entry.serial, entered});
        } else {
            ++b;
            ++n;
        }
    }
    // This step's list becomes the one to compare with next time, and the old buffer is reused for
    // gathering.
    before.swap(now);
}

void TriggerTracker::Dispatch() {
    // Callbacks do not find more changes (only a step does), so the list stays as it is.
    for (const Change& change : changes_) {
        Notify(change, true);
        Notify(change, false);
    }
}

void TriggerTracker::Notify(const Change& change, bool triggerSide) {
    Collider* trigger = Current(change.trigger, change.triggerSerial);
    Collider* other = Current(change.other, change.otherSerial);
    if (!trigger || !other) return;
    Collider& side = triggerSide ? *trigger : *other;
    // Receivers are copied out before the first callback, because a callback may add or remove
    // components. The list is a shared member, so a callback must not start another Dispatch.
    receivers_.clear();
    auto collect = [&](const SceneObject& object) {
        for (size_t i = 0; i < object.ComponentCount(); ++i)
            receivers_.emplace_back(&object.ComponentAt(i));
    };
    collect(side.Owner());
    // Current has just shown that the record exists. The body's object is added only when it
    // differs from the collider's own, or its components would be called twice.
    if (const BodyRecord* body = ColliderRecord::Of(side)->tag.body;
        body && &body->component.Owner() != &side.Owner())
        collect(body->component.Owner());
    for (const Ref<Component>& ref : receivers_) {
        Component* receiver = ref.Get();
        // An earlier callback may have removed or deactivated either collider.
        trigger = Current(change.trigger, change.triggerSerial);
        other = Current(change.other, change.otherSerial);
        if (!receiver || !receiver->ActiveAndEnabled() || !trigger || !other) continue;
        Collider& argument = triggerSide ? *other : *trigger;
        // Caught per receiver, so one failing callback does not keep the rest from running.
        try {
            if (change.enter) {
                receiver->OnTriggerEnter(argument);
            } else {
                receiver->OnTriggerLeave(argument);
            }
        } catch (const std::exception& e) {
            LogFailure(*receiver, change.enter, e.what());
        } catch (...) {
            LogFailure(*receiver, change.enter, nullptr);
        }
    }
}

}  // namespace host::physics_detail
