#pragma once

#include <cstddef>
#include <limits>
#include <utility>

#include "host/anim/particle_settings.h"
#include "host/tween/tween_lanes.h"

namespace host {

// A lifetime curve laid out to sample four fractions at once with no branch on a lane: the
// first key's value, plus for each pair of keys their difference times how far the fraction
// is through the stretch between them (0 before it, 1 past it; a repeated key steps). That is
// Evaluate up to rounding. Keys out of order, or very many, take Evaluate lane by lane. Made
// for one reading of an effect's particles.
template <class V>
class CurveLanes {
  public:
    using Float4 = tween_lanes::Float4;
    static constexpr int kChannels = static_cast<int>(sizeof(V) / sizeof(float));

    explicit CurveLanes(const LifetimeCurve<V>& curve) : curve_(curve) {
        const auto& keys = curve.keys;
        const V first = keys.empty() ? V(1.f) : keys.front().second;
        for (int c = 0; c < kChannels; ++c) first_[c] = tween_lanes::Splat(Channel(first, c));
        if (keys.size() > kMostKeys) return;
        for (size_t i = 1; i < keys.size(); ++i) {
            const auto& [t0, v0] = keys[i - 1];
            const auto& [t1, v1] = keys[i];
            if (!(t1 >= t0)) return;
            Ramp& ramp = ramps_[rampCount_++];
            ramp.start = tween_lanes::Splat(t0);
            ramp.inverseSpan =
                tween_lanes::Splat(t1 > t0 ? 1.f / (t1 - t0) : std::numeric_limits<float>::max());
            const V rise = v1 - v0;
            for (int c = 0; c < kChannels; ++c) ramp.rise[c] = tween_lanes::Splat(Channel(rise, c));
        }
        laidOut_ = true;
    }

    // Each channel at four fractions; inlined into a pass, with the channels in registers.
    [[gnu::always_inline]] void Sample(Float4 fraction, Float4 (&out)[kChannels]) const {
        if (!laidOut_) [[unlikely]] {
            for (int lane = 0; lane < 4; ++lane) {
                const V value = curve_.Evaluate(fraction[lane]);
                for (int c = 0; c < kChannels; ++c) out[c][lane] = Channel(value, c);
            }
            return;
        }
        ForEachChannel([&](int c) { out[c] = first_[c]; });
        for (size_t r = 0; r < rampCount_; ++r) {
            const Ramp& ramp = ramps_[r];
            const Float4 through = tween_lanes::Clamp01((fraction - ramp.start) * ramp.inverseSpan);
            ForEachChannel([&](int c) { out[c] += ramp.rise[c] * through; });
        }
    }

  private:
    static constexpr size_t kMostKeys = 8;

    struct Ramp {
        Float4 start;
        Float4 inverseSpan;
        Float4 rise[kChannels];
    };

    // Unrolled, so that the channels stay in registers.
    template <class F>
    [[gnu::always_inline]] static void ForEachChannel(F&& visit) {
        [&]<int... C>(std::integer_sequence<int, C...>) {
            (visit(C), ...);
        }
        (std::make_integer_sequence<int, kChannels>());
    }

    static float Channel(const V& value, int c) {
        if constexpr (kChannels == 1) {
            return value;
        } else {
            return value[c];
        }
    }

    const LifetimeCurve<V>& curve_;
    bool laidOut_ = false;
    size_t rampCount_ = 0;
    Float4 first_[kChannels];
    Ramp ramps_[kMostKeys - 1];
};

}  // namespace host
