#pragma once

#include <btBulletCollisionCommon.h>

namespace host::physics_detail {

// The closest points of a segment and a solid box centred at the origin, in the box's frame.
struct SegmentBoxClosest {
    btScalar t = 0;       // along the segment, 0 at its start and 1 at its end
    btVector3 onSegment;  // the segment's point at t
    btVector3 onBox;      // the box's point nearest to it (equal to it when inside)
    btScalar distanceSquared = 0;
};

// Exact: the squared distance is piecewise quadratic in t, with pieces split where the segment
// crosses a face plane, so the least of each piece's minimum is the answer. Of equally close
// points the one nearest the start wins.
SegmentBoxClosest ClosestToBox(const btVector3& start, const btVector3& end,
                               const btVector3& halfExtents);

// The box's point nearest to `point`, and the squared distance to it.
btScalar ClampToBox(const btVector3& point, const btVector3& halfExtents, btVector3& onBox);

}  // namespace host::physics_detail
