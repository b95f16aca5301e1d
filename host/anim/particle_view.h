#pragma once

#include <cstddef>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "host/anim/curve_lanes.h"
#include "host/anim/particle_pool.h"
#include "host/anim/particle_settings.h"

namespace host {

// An effect's live particles as they are drawn: where each is, and its size and colour, its
// start values times the effect's curves at its age. Worked out here, when read, rather than by
// every frame's pass: a headless game never reads them. Made for one reading (a renderer's
// frame, a test) while the particles and the curves stay as they are.
class ParticleView {
  public:
    ParticleView(const ParticlePool& pool, const LifetimeCurve<float>& size,
                 const LifetimeCurve<glm::vec4>& color)
        : pool_(pool), size_(size), color_(color) {}

    size_t Count() const { return pool_.Count(); }
    size_t Capacity() const { return pool_.Capacity(); }
    const void* Storage() const { return pool_.Storage(); }
    Particle At(size_t index) const { return pool_.At(index); }
    glm::vec3 Position(size_t index) const { return pool_.Position(index); }
    float Size(size_t index) const { return LooksOf(index / kLanes).size[index % kLanes]; }
    glm::vec4 Color(size_t index) const { return LooksOf(index / kLanes).Color(index % kLanes); }

    // visit(position, size, colour) for every live particle in order, four worked out at once.
    template <class F>
    void ForEach(F&& visit) const {
        const size_t count = Count();
        for (size_t first = 0; first < count; first += kLanes) {
            const ParticlePool::Motion& m = pool_.motion_[first / kLanes];
            const Looks looks = LooksOf(first / kLanes);
            const auto lane = [&](size_t l) {
                visit(glm::vec3(m.x[l], m.y[l], m.z[l]), looks.size[l], looks.Color(l));
            };
            if (count - first >= kLanes) {
                // A whole group, unrolled: each lane is read where it lies, in registers.
                lane(0);
                lane(1);
                lane(2);
                lane(3);
            } else {
                for (size_t l = 0; l < count - first; ++l) lane(l);
            }
        }
    }

  private:
    static constexpr size_t kLanes = ParticlePool::kLanes;
    using Float4 = ParticlePool::Float4;

    struct Looks {
        Float4 size;
        Float4 color[4];
        glm::vec4 Color(size_t lane) const {
            return {color[0][lane], color[1][lane], color[2][lane], color[3][lane]};
        }
    };

    // The sizes and colours of a group of four.
    [[gnu::always_inline]] Looks LooksOf(size_t group) const {
        const ParticlePool::Motion& m = pool_.motion_[group];
        const ParticlePool::Start& start = pool_.starts_[group];
        const Float4 fraction = m.age / m.lifetime;
        Looks looks;
        Float4 sized[1];
        size_.Sample(fraction, sized);
        looks.size = start.size * sized[0];
        color_.Sample(fraction, looks.color);
        for (int c = 0; c < 4; ++c) looks.color[c] *= start.color[c];
        return looks;
    }

    const ParticlePool& pool_;
    CurveLanes<float> size_;
    CurveLanes<glm::vec4> color_;
};

}  // namespace host
