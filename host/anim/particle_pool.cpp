/*
 * Keeps particles in groups of four lanes, with motion and start values in parallel arrays, so
 * index 6 is lane 2 of group 1 in both. Put and At translate between that layout and a whole
 * Particle. Advance ages and moves complete groups, then uses the same pair to close the gaps left
 * by the dead, so the live ones fill indices 0 to count_ - 1 without holes.
 */
#include "host/anim/particle_pool.h"

#include <algorithm>
#include <bit>

namespace host {

void ParticlePool::Reserve(size_t capacity) {
    if (capacity <= capacity_) return;
    // Rounds up to whole groups: a capacity of 5 gives (5 + 3) / 4 = 2 groups, though capacity_
    // stays 5.
    const size_t groups = (capacity + kLanes - 1) / kLanes;
    motion_.resize(groups);
    starts_.resize(groups);
    capacity_ = capacity;
}

// Overwrites one lane in both arrays and leaves count_ to the caller; the index must lie within
// the reserved groups.
void ParticlePool::Put(size_t index, const Particle& p) {
    Motion& m = motion_[index / kLanes];
    Start& s = starts_[index / kLanes];
    const size_t lane = index % kLanes;
    m.x[lane] = p.position.x;
    m.y[lane] = p.position.y;
    m.z[lane] = p.position.z;
    m.velocityX[lane] = p.velocity.x;
    m.velocityY[lane] = p.velocity.y;
    m.velocityZ[lane] = p.velocity.z;
    m.age[lane] = p.age;
    m.lifetime[lane] = p.lifetime;
    s.size[lane] = p.startSize;
    for (int c = 0; c < 4; ++c) s.color[c][lane] = p.startColor[c];
}

Particle ParticlePool::At(size_t index) const {
    const Motion& m = motion_[index / kLanes];
    const Start& s = starts_[index / kLanes];
    const size_t lane = index % kLanes;
    return {.position = {m.x[lane], m.y[lane], m.z[lane]},
            .velocity = {m.velocityX[lane], m.velocityY[lane], m.velocityZ[lane]},
            .age = m.age[lane],
            .lifetime = m.lifetime[lane],
            .startColor = {s.color[0][lane], s.color[1][lane], s.color[2][lane], s.color[3][lane]},
            .startSize = s.size[lane]};
}

// Out of line: a compiler that sees a call do nothing but prefetch takes it for one without
// effect, and drops it.
void ParticlePool::Fetch() const {
    const size_t groups = (count_ + kLanes - 1) / kLanes;
    for (size_t n = 0; n < groups; ++n) {
        __builtin_prefetch(&motion_[n].x);
        // The first four vectors fill the group's first cache line, so velocityY begins the
        // second.
        __builtin_prefetch(&motion_[n].velocityY);
    }
    // The start values that the first particle to die takes from the last.
    if (groups > 0) __builtin_prefetch(&starts_[groups - 1]);
}

// The lanes past the last particle compute on whatever their group holds and are never read.
void ParticlePool::Advance(float deltaTime, const glm::vec3& gravity) {
    if (count_ == 0) return;
    const glm::vec3 fall = gravity * deltaTime;
    size_t firstDead = count_;
    const size_t groups = (count_ + kLanes - 1) / kLanes;
    for (size_t n = 0; n < groups; ++n) {
        Motion& m = motion_[n];
        m.age += deltaTime;
        // Masks off unused lanes, whose stale ages could pass for deaths: with 6 particles, group
        // 1 has 2 in use and the mask is (1 << 2) - 1 = 3.
        const int live = (1 << std::min(kLanes, count_ - n * kLanes)) - 1;
        if (const int dead = tween_lanes::AtLeast(m.age, m.lifetime) & live;
            dead != 0 && firstDead == count_) {
            firstDead =
                n * kLanes + static_cast<size_t>(std::countr_zero(static_cast<unsigned>(dead)));
        }
        m.velocityX += fall.x;
        m.velocityY += fall.y;
        m.velocityZ += fall.z;
        // Uses the velocity already changed by this frame's gravity, so swapping the two steps
        // would alter the paths.
        m.x += m.velocityX * deltaTime;
        m.y += m.velocityY * deltaTime;
        m.z += m.velocityZ * deltaTime;
    }
    // The inner loop tests the same index again because the particle moved in may be dead too.
    // With 6 particles and 1 and 5 dead, index 1 takes 5, then 4, and the count ends at 4.
    for (size_t i = firstDead; i < count_; ++i) {
        while (i < count_ && Dead(i)) Put(i, At(--count_));
    }
}

}  // namespace host
