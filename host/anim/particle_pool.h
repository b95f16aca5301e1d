#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "host/tween/tween_lanes.h"

namespace host {

// A particle as emitted. How it looks at an age (its size and colour) follows from its start
// values and its effect's curves, and is worked out where it is drawn (see ParticleView).
struct Particle {
    glm::vec3 position{0.f};  // in the effect's simulation space
    glm::vec3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
    glm::vec4 startColor{1.f};
    float startSize = 1.f;
};

// An effect's live particles in groups of four, each number of the four side by side, so that
// a frame ages and moves four at a time from one place in memory. What a frame changes (place,
// speed, age) is kept apart from what it only reads when drawn (the start values), so that the
// frame's pass reads two cache lines a group and nothing else. The groups are taken by Reserve
// and never moved by anything else. A dead particle's place goes to the last live one, as a
// swap with the back would have it: drawing sees the order that particles taken one after
// another would have.
class ParticlePool {
  public:
    // Room for `capacity` particles; the live ones stay.
    void Reserve(size_t capacity);
    size_t Capacity() const { return capacity_; }
    size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    void Clear() { count_ = 0; }
    // There must be room.
    void Add(const Particle& particle) { Put(count_++, particle); }

    Particle At(size_t index) const;
    glm::vec3 Position(size_t index) const {
        const Motion& m = motion_[index / kLanes];
        const size_t lane = index % kLanes;
        return {m.x[lane], m.y[lane], m.z[lane]};
    }
    // Where the particles are kept: it moves only when Reserve grows the pool.
    const void* Storage() const { return motion_.data(); }

    // One frame: every particle ages; the ones past their lifetime go, the others fall by
    // `gravity` and move.
    void Advance(float deltaTime, const glm::vec3& gravity);
    // Asks the memory for what Advance reads and writes.
    void Fetch() const;

  private:
    friend class ParticleView;  // reads the groups whole

    static constexpr size_t kLanes = 4;
    using Float4 = tween_lanes::Float4;
    // A group's two cache lines.
    struct alignas(64) Motion {
        Float4 x, y, z;
        Float4 velocityX, velocityY, velocityZ;
        Float4 age, lifetime;
    };
    struct Start {
        Float4 size;
        Float4 color[4];
    };

    void Put(size_t index, const Particle& particle);
    bool Dead(size_t index) const {
        const Motion& m = motion_[index / kLanes];
        return m.age[index % kLanes] >= m.lifetime[index % kLanes];
    }

    std::vector<Motion> motion_;
    std::vector<Start> starts_;
    size_t capacity_ = 0;
    size_t count_ = 0;
};

}  // namespace host
