/*
 * Finds the contacts between a capsule and a box by treating the capsule as a line segment with
 * thickness. The constructor asks the dispatcher for a manifold; processCollision then puts the
 * segment into the box's frame through SettingOf, gets the closest points from ClosestToBox and
 * picks what Reporter adds: one point for a trigger, an edge or a corner, or up to two over a
 * face. Reporter works in the box's frame and converts to world space only as it hands a point to
 * Bullet.
 */
#include "host/physics/detail/collision/capsule_box_algorithm.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/physics/detail/collision/segment_box.h"

namespace host::physics_detail {

namespace {

// The capsule's segment in the box's frame, its radius plus the box's margin, and the box's
// half extents less that margin.
struct Setting {
    btVector3 start;
    btVector3 end;
    btVector3 inner;
    btScalar reach;
    btScalar margin;
};

// Takes the capsule first and the box second whatever the pair's order; the casts are unchecked,
// so swapped arguments would read one shape as the other.
Setting SettingOf(const btCollisionObjectWrapper& capsuleWrap,
                  const btCollisionObjectWrapper& boxWrap) {
    const auto& capsule = *static_cast<const btCapsuleShape*>(capsuleWrap.getCollisionShape());
    const auto& box = *static_cast<const btBoxShape*>(boxWrap.getCollisionShape());
    btVector3 halfAxis(0, 0, 0);
    halfAxis[capsule.getUpAxis()] = capsule.getHalfHeight();
    const btTransform toBox =
        boxWrap.getWorldTransform().inverseTimes(capsuleWrap.getWorldTransform());
    return {toBox(-halfAxis), toBox(halfAxis), box.getHalfExtentsWithoutMargin(),
            capsule.getRadius() + box.getMargin(), box.getMargin()};
}

// The axis a point inside the box is nearest a face of, and that face's side.
std::pair<int, btScalar> NearestFace(const btVector3& point, const btVector3& inner) {
    // With half extents (1, 2, 3) and the point (0.5, 0, 0) the depths are 0.5, 2 and 3, giving
    // axis 0, side +1. Ties go to the lower axis, and a zero coordinate counts as the positive
    // side.
    int axis = 0;
    btScalar least = inner[0] - std::abs(point[0]);
    for (int i = 1; i < 3; ++i) {
        const btScalar depth = inner[i] - std::abs(point[i]);
        if (depth < least) {
            least = depth;
            axis = i;
        }
    }
    return {axis, point[axis] < 0 ? btScalar(-1) : btScalar(1)};
}

// The only axis `point` lies beyond the box on, or -1 (none, or more than one: an edge or a
// corner is nearest).
int FaceAxis(const btVector3& point, const btVector3& inner) {
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(point[i]) <= inner[i]) continue;
        if (axis >= 0) return -1;
        axis = i;
    }
    return axis;
}

class Reporter {
  public:
    Reporter(btManifoldResult& result, const btTransform& boxPose, const Setting& setting)
        : result_(result), boxPose_(boxPose), setting_(setting) {}

    // A contact with local normal `normal` at `onInner`, a point of the shrunk box's surface.
    void Add(const btVector3& normal, const btVector3& onInner, btScalar distance) {
        // The normal points from the box to the capsule, and the point is moved out by the margin
        // onto the full box's surface. A negative distance means overlap.
        const btVector3 onSurface = onInner + normal * setting_.margin;
        result_.addContactPoint(boxPose_.getBasis() * normal, boxPose_ * onSurface, distance);
    }

    // The closest points of the segment and the shrunk box.
    void AddClosest(const SegmentBoxClosest& closest) {
        // Once the segment touches or enters the shrunk box, the two points coincide and give no
        // direction to divide out, so the nearest face supplies the normal.
        if (closest.distanceSquared > 0) {
            const btScalar distance = std::sqrt(closest.distanceSquared);
            Add((closest.onSegment - closest.onBox) / distance, closest.onBox,
                distance - setting_.reach);
            return;
        }
        AddOnFace(closest.onSegment, NearestFace(closest.onSegment, setting_.inner));
    }

    // The segment against the face (axis, side): the part of it over that face ends at two
    // points, each a contact while near enough.
    void AddOverFace(int axis, btScalar side, btScalar threshold) {
        // Clips the segment, as t from 0 to 1, to the slabs of the two other axes. Running from -2
        // to 2 across a bound of 1, it enters at 0.25 and leaves at 0.75.
        btScalar from = 0;
        btScalar to = 1;
        const btVector3 along = setting_.end - setting_.start;
        for (int i = 0; i < 3 && from <= to; ++i) {
            if (i == axis) continue;
            const btScalar bound = setting_.inner[i];
            if (along[i] == 0) {
                // Parallel to this slab and outside it: an end below the start empties the range,
                // so nothing is added.
                if (std::abs(setting_.start[i]) > bound) to = -1;
                continue;
            }
            btScalar enter = (-bound - setting_.start[i]) / along[i];
            btScalar leave = (bound - setting_.start[i]) / along[i];
            if (enter > leave) std::swap(enter, leave);
            from = std::max(from, enter);
            to = std::min(to, leave);
        }
        if (from > to) return;
        for (const btScalar t : {from, to}) {
            const btVector3 point = setting_.start + along * t;
            const btScalar distance = side * point[axis] - setting_.inner[axis] - setting_.reach;
            if (distance <= threshold) AddOnFace(point, {axis, side});
            // A capsule no longer than it is wide is a sphere: one point.
            if (from == to || along.fuzzyZero()) break;
        }
    }

  private:
    void AddOnFace(const btVector3& point, std::pair<int, btScalar> face) {
        const auto [axis, side] = face;
        btVector3 normal(0, 0, 0);
        normal[axis] = side;
        btVector3 onInner = point;
        onInner[axis] = side * setting_.inner[axis];
        Add(normal, onInner, side * point[axis] - setting_.inner[axis] - setting_.reach);
    }

    // Borrowed, not owned: all three must outlive the reporter, which processCollision keeps for a
    // single call.
    btManifoldResult& result_;
    const btTransform& boxPose_;
    const Setting& setting_;
};

}  // namespace

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1), swapped_(swapped) {
    const btCollisionObject* capsule = (swapped ? body1 : body0)->getCollisionObject();
    const btCollisionObject* box = (swapped ? body0 : body1)->getCollisionObject();
    // A pair the dispatcher turns down gets no manifold, and processCollision then returns at
    // once.
    if (m_dispatcher->needsCollision(capsule, box))
        manifold_ = m_dispatcher->getNewManifold(capsule, box);
}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo& /*info*/,
                                           btManifoldResult* result) {
    if (!manifold_) return;
    const btCollisionObjectWrapper& capsuleWrap = *(swapped_ ? body1 : body0);
    const btCollisionObjectWrapper& boxWrap = *(swapped_ ? body0 : body1);
    const Setting setting = SettingOf(capsuleWrap, boxWrap);
    // Has to come before any contact is added, as the result writes its points into this manifold.
    result->setPersistentManifold(manifold_);
    Reporter reporter(*result, boxWrap.getWorldTransform(), setting);
    const SegmentBoxClosest closest = ClosestToBox(setting.start, setting.end, setting.inner);

    const bool trigger = !body0->getCollisionObject()->hasContactResponse() ||
                         !body1->getCollisionObject()->hasContactResponse();
    if (trigger) {
        // Inside or not, as of this step alone.
        manifold_->clearManifold();
        // No breaking threshold here, unlike below: a near miss is not an overlap.
        if (std::sqrt(closest.distanceSquared) <= setting.reach) reporter.AddClosest(closest);
        return;
    }

    const btScalar threshold = manifold_->getContactBreakingThreshold();
    // Contacts start a little before touching: with a reach of 0.54 and a threshold of 0.02, the
    // segment may be 0.56 from the shrunk box.
    const btScalar range = setting.reach + threshold;
    if (closest.distanceSquared <= range * range) {
        // Beyond one face only, the capsule may lie along it and can get two points; off an edge
        // or corner the closest pair is enough; with the segment inside the shrunk box, the
        // nearest face is used.
        const int axis = FaceAxis(closest.onSegment, setting.inner);
        if (axis >= 0) {
            reporter.AddOverFace(axis, closest.onSegment[axis] < 0 ? btScalar(-1) : btScalar(1),
                                 threshold);
        } else if (closest.distanceSquared > 0) {
            reporter.AddClosest(closest);
        } else {
            const auto [inside, side] = NearestFace(closest.onSegment, setting.inner);
            reporter.AddOverFace(inside, side, threshold);
        }
    }
    // Also runs when nothing was added, so that points kept from earlier steps are updated, and
    // dropped once the shapes have moved apart.
    if (manifold_->getNumContacts() > 0) result->refreshContactPoints();
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // The memory is the dispatcher's, so the object is built in place and has to go back to the
    // dispatcher rather than through delete.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (memory) CapsuleBoxAlgorithm(info, body0, body1, m_swapped);
}

}  // namespace host::physics_detail
