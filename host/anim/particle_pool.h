#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "host/anim/particle_settings.h"
#include "host/tween/tween_lanes.h"

namespace host {

template <class V>
class CurveLanes;

struct Particle {
    glm::vec3 position{0.f};  // in the effect's simulation space
    glm::vec3 velocity{0.f};
    glm::vec4 color{1.f};  // its start colour times the colour over its lifetime
    float size = 1.f;      // world units: its start size times the size over its lifetime
    float age = 0.f;
    float lifetime = 1.f;
    glm::vec4 startColor{1.f};
    float startSize = 1.f;
};

// An effect's live particles in groups of four, each number of the four side by side, so that
// a frame ages, moves and colours four at a time from one place in memory. The groups are
// taken by Reserve and never moved by anything else. A dead particle's place goes to the last
// live one, as a swap with the back would have it: drawing sees the order that particles
// taken one after another would have.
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
        const Group& g = GroupOf(index);
        const size_t lane = index % kLanes;
        return {g.x[lane], g.y[lane], g.z[lane]};
    }
    float Size(size_t index) const { return GroupOf(index).size[index % kLanes]; }
    glm::vec4 Color(size_t index) const {
        const Group& g = GroupOf(index);
        const size_t lane = index % kLanes;
        return {g.color[0][lane], g.color[1][lane], g.color[2][lane], g.color[3][lane]};
    }
    // Where the particles are kept: it moves only when Reserve grows the pool.
    const void* Storage() const { return groups_.data(); }

    // One frame: every particle ages; the ones past their lifetime go, the others fall by
    // `gravity`, move, and take their size and colour at their new age.
    void Advance(float deltaTime, const glm::vec3& gravity, const LifetimeCurve<float>& size,
                 const LifetimeCurve<glm::vec4>& color);

  private:
    static constexpr size_t kLanes = 4;
    static constexpr uint32_t kEveryChannel = 0b1111;
    static constexpr uint32_t kAlphaChannel = 0b1000;
    using Float4 = tween_lanes::Float4;
    struct Group {
        Float4 x, y, z;
        Float4 velocityX, velocityY, velocityZ;
        Float4 age, lifetime;
        Float4 startSize, size;
        Float4 startColor[4], color[4];
    };

    // Ages, moves and colours every particle: the colour channels in `ColorChannels` only.
    template <uint32_t ColorChannels>
    void Pass(float deltaTime, const glm::vec3& gravity, const CurveLanes<float>& size,
              const CurveLanes<glm::vec4>& color);
    const Group& GroupOf(size_t index) const { return groups_[index / kLanes]; }
    void Put(size_t index, const Particle& particle);
    bool Dead(size_t index) const {
        const Group& g = GroupOf(index);
        return g.age[index % kLanes] >= g.lifetime[index % kLanes];
    }

    std::vector<Group> groups_;
    size_t capacity_ = 0;
    size_t count_ = 0;
    // The red, green and blue that the colour curve held at the last pass: every live
    // particle has its start colour times them (a particle added meanwhile has its own from
    // the curve at its age, the same up to rounding).
    std::optional<glm::vec3> heldRgb_;
};

}  // namespace host
