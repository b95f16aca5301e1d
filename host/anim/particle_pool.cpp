#include "host/anim/particle_pool.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "host/anim/curve_lanes.h"

namespace host {

void ParticlePool::Reserve(size_t capacity) {
    if (capacity <= capacity_) return;
    groups_.resize((capacity + kLanes - 1) / kLanes);
    capacity_ = capacity;
}

void ParticlePool::Put(size_t index, const Particle& p) {
    Group& g = groups_[index / kLanes];
    const size_t lane = index % kLanes;
    g.x[lane] = p.position.x;
    g.y[lane] = p.position.y;
    g.z[lane] = p.position.z;
    g.velocityX[lane] = p.velocity.x;
    g.velocityY[lane] = p.velocity.y;
    g.velocityZ[lane] = p.velocity.z;
    g.age[lane] = p.age;
    g.lifetime[lane] = p.lifetime;
    g.startSize[lane] = p.startSize;
    g.size[lane] = p.size;
    for (int c = 0; c < 4; ++c) {
        g.startColor[c][lane] = p.startColor[c];
        g.color[c][lane] = p.color[c];
    }
}

Particle ParticlePool::At(size_t index) const {
    const Group& g = GroupOf(index);
    const size_t lane = index % kLanes;
    auto color = [&](const Float4(&channels)[4]) {
        return glm::vec4(channels[0][lane], channels[1][lane], channels[2][lane],
                         channels[3][lane]);
    };
    return {.position = {g.x[lane], g.y[lane], g.z[lane]},
            .velocity = {g.velocityX[lane], g.velocityY[lane], g.velocityZ[lane]},
            .color = color(g.color),
            .size = g.size[lane],
            .age = g.age[lane],
            .lifetime = g.lifetime[lane],
            .startColor = color(g.startColor),
            .startSize = g.startSize[lane]};
}

void ParticlePool::Advance(float deltaTime, const glm::vec3& gravity,
                           const LifetimeCurve<float>& size,
                           const LifetimeCurve<glm::vec4>& color) {
    if (count_ == 0) return;
    const CurveLanes<float> sizeLanes(size);
    const CurveLanes<glm::vec4> colorLanes(color);
    // Most colour curves fade: red, green and blue hold their first values, and once every
    // particle has those, a pass leaves them alone.
    const bool rgbHeld = !colorLanes.Moves(0) && !colorLanes.Moves(1) && !colorLanes.Moves(2);
    const glm::vec3 rgb(colorLanes.First(0), colorLanes.First(1), colorLanes.First(2));
    if (rgbHeld && heldRgb_ == rgb) {
        Pass<kAlphaChannel>(deltaTime, gravity, sizeLanes, colorLanes);
    } else {
        Pass<kEveryChannel>(deltaTime, gravity, sizeLanes, colorLanes);
    }
    heldRgb_ = rgbHeld ? std::optional(rgb) : std::nullopt;
}

// The lanes past the last particle compute on whatever their group holds and are never read.
template <uint32_t ColorChannels>
void ParticlePool::Pass(float deltaTime, const glm::vec3& gravity,
                        const CurveLanes<float>& sizeLanes,
                        const CurveLanes<glm::vec4>& colorLanes) {
    const glm::vec3 fall = gravity * deltaTime;
    size_t firstDead = count_;
    const size_t groups = (count_ + kLanes - 1) / kLanes;
    for (size_t n = 0; n < groups; ++n) {
        Group& g = groups_[n];
        g.age += deltaTime;
        const int live = (1 << std::min(kLanes, count_ - n * kLanes)) - 1;
        if (const int dead = tween_lanes::AtLeast(g.age, g.lifetime) & live;
            dead != 0 && firstDead == count_) {
            firstDead =
                n * kLanes + static_cast<size_t>(std::countr_zero(static_cast<unsigned>(dead)));
        }
        g.velocityX += fall.x;
        g.velocityY += fall.y;
        g.velocityZ += fall.z;
        g.x += g.velocityX * deltaTime;
        g.y += g.velocityY * deltaTime;
        g.z += g.velocityZ * deltaTime;
        const Float4 fraction = g.age / g.lifetime;
        Float4 sized[1];
        sizeLanes.Sample(fraction, sized);
        g.size = g.startSize * sized[0];
        Float4 colored[4];
        colorLanes.Sample<ColorChannels>(fraction, colored);
        for (int c = 0; c < 4; ++c) {
            if (ColorChannels >> c & 1u) g.color[c] = g.startColor[c] * colored[c];
        }
    }
    for (size_t i = firstDead; i < count_; ++i) {
        while (i < count_ && Dead(i)) Put(i, At(--count_));
    }
}

}  // namespace host
