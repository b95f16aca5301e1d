/*
 * Finds where a segment comes nearest to a box centred at the origin. ClosestToBox cuts the
 * segment at the face planes, solves each piece for its minimum and keeps the best candidate,
 * measuring each one with ClampToBox.
 */
#include "host/physics/detail/collision/segment_box.h"

#include <algorithm>
#include <array>
#include <utility>

namespace host::physics_detail {

btScalar ClampToBox(const btVector3& point, const btVector3& halfExtents, btVector3& onBox) {
    for (int i = 0; i < 3; ++i) onBox[i] = std::clamp(point[i], -halfExtents[i], halfExtents[i]);
    return (point - onBox).length2();
}

SegmentBoxClosest ClosestToBox(const btVector3& start, const btVector3& end,
                               const btVector3& halfExtents) {
    const btVector3 along = end - start;
    // The ends and every crossing of a face plane inside the segment.
    std::array<btScalar, 8> cuts{};
    // Eight slots suffice: two ends and at most two crossings on each of three axes.
    size_t count = 0;
    cuts[count++] = 0;
    for (int i = 0; i < 3; ++i) {
        if (along[i] == 0) continue;
        for (const btScalar plane : {-halfExtents[i], halfExtents[i]}) {
            const btScalar t = (plane - start[i]) / along[i];
            if (t > 0 && t < 1) cuts[count++] = t;
        }
    }
    cuts[count++] = 1;
    // A handful at most: sorted in place.
    for (size_t i = 1; i < count; ++i) {
        for (size_t j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    }

    SegmentBoxClosest best;
    bool found = false;
    auto consider = [&](btScalar t) {
        const btVector3 point = start + along * t;
        btVector3 onBox;
        const btScalar distanceSquared = ClampToBox(point, halfExtents, onBox);
        // Candidates come in rising t, so refusing equal distances keeps the one nearest the
        // start.
        if (found && distanceSquared >= best.distanceSquared) return;
        found = true;
        best = {t, point, onBox, distanceSquared};
    };
    for (size_t piece = 0; piece + 1 < count; ++piece) {
        const btScalar from = cuts[piece];
        const btScalar to = cuts[piece + 1];
        // Within a piece each axis is either inside its slab or beyond one face throughout.
        const btVector3 middle = start + along * ((from + to) * btScalar(0.5));
        // Half the squared distance's derivative is slope + curvature * t, which is zero at -slope
        // / curvature. For y going from 3 to 2 above a half extent of 1, slope is -2 and curvature
        // 1, so t = 2 is clamped to 1.
        btScalar slope = 0;
        btScalar curvature = 0;
        for (int i = 0; i < 3; ++i) {
            btScalar face = 0;
            if (middle[i] > halfExtents[i]) {
                face = halfExtents[i];
            } else if (middle[i] < -halfExtents[i]) {
                face = -halfExtents[i];
            } else {
                continue;
            }
            slope += (start[i] - face) * along[i];
            curvature += along[i] * along[i];
        }
        consider(from);
        // Zero curvature means the distance is constant over the piece, so its start already
        // stands for it.
        if (curvature > 0) consider(std::clamp(-slope / curvature, from, to));
    }
    consider(btScalar(1));
    return best;
}

}  // namespace host::physics_detail
