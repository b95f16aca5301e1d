#pragma once

#include <cmath>
#include <numbers>
#include <utility>

#include "host/tween/ease.h"
#include "host/tween/tween_lanes.h"

// The curves behind Evaluate, inline, so that a loop over many values of one ease compiles with
// its curve in place of a call and a switch per value.
namespace host::ease_curves {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kElasticPeriod = 0.3f;

inline float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

inline float InElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    constexpr float s = kElasticPeriod / 4.0f;
    t -= 1.0f;
    return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / kElasticPeriod);
}

inline float OutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    constexpr float s = kElasticPeriod / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / kElasticPeriod) + 1.0f;
}

// Penner's in-out elastic stretches the period by half again.
inline float InOutElastic(float t) {
    constexpr float period = kElasticPeriod * 1.5f;
    constexpr float s = period / 4.0f;
    t = 2.0f * t - 1.0f;
    float wave = std::sin((t - s) * (2.0f * kPi) / period);
    if (t < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * t) * wave;
    return 0.5f * std::pow(2.0f, -10.0f * t) * wave + 1.0f;
}

// Penner's in-out back overshoots by 1.525 times the plain amount.
inline float InOutBack(float t) {
    constexpr float s = kBackOvershoot * 1.525f;
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

// In and out halves of a symmetric curve built from its In form.
template <class In>
inline float InOut(float t, In in) {
    return t < 0.5f ? 0.5f * in(2.0f * t) : 1.0f - 0.5f * in(2.0f - 2.0f * t);
}

// Out form of an In curve: the curve mirrored in time and value.
template <class In>
inline float Out(float t, In in) {
    return 1.0f - in(1.0f - t);
}

inline float InSine(float t) {
    return 1.0f - std::cos(t * kPi / 2.0f);
}
inline float InQuad(float t) {
    return t * t;
}
inline float InCubic(float t) {
    return t * t * t;
}
inline float InQuart(float t) {
    return t * t * t * t;
}
inline float InQuint(float t) {
    return t * t * t * t * t;
}
inline float InExpo(float t) {
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}
inline float InCirc(float t) {
    return 1.0f - std::sqrt(1.0f - t * t);
}
inline float InBack(float t) {
    return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}
inline float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// Calls `use` with the curve of `ease` as a function object of its own type, for t inside
// (0, 1); the caller clamps.
template <class Use>
inline decltype(auto) WithCurve(Ease ease, Use&& use) {
    // clang-format off
    switch (ease) {
        case Ease::Linear: return use([](float t) { return t; });
        case Ease::InSine: return use([](float t) { return InSine(t); });
        case Ease::OutSine: return use([](float t) { return std::sin(t * kPi / 2.0f); });
        case Ease::InOutSine: return use([](float t) { return 0.5f * (1.0f - std::cos(kPi * t)); });
        case Ease::InQuad: return use([](float t) { return InQuad(t); });
        case Ease::OutQuad: return use([](float t) { return t * (2.0f - t); });
        case Ease::InOutQuad: return use([](float t) { return InOut(t, InQuad); });
        case Ease::InCubic: return use([](float t) { return InCubic(t); });
        case Ease::OutCubic: return use([](float t) { return Out(t, InCubic); });
        case Ease::InOutCubic: return use([](float t) { return InOut(t, InCubic); });
        case Ease::InQuart: return use([](float t) { return InQuart(t); });
        case Ease::OutQuart: return use([](float t) { return Out(t, InQuart); });
        case Ease::InOutQuart: return use([](float t) { return InOut(t, InQuart); });
        case Ease::InQuint: return use([](float t) { return InQuint(t); });
        case Ease::OutQuint: return use([](float t) { return Out(t, InQuint); });
        case Ease::InOutQuint: return use([](float t) { return InOut(t, InQuint); });
        case Ease::InExpo: return use([](float t) { return InExpo(t); });
        case Ease::OutExpo: return use([](float t) { return Out(t, InExpo); });
        case Ease::InOutExpo: return use([](float t) { return InOut(t, InExpo); });
        case Ease::InCirc: return use([](float t) { return InCirc(t); });
        case Ease::OutCirc: return use([](float t) { return Out(t, InCirc); });
        case Ease::InOutCirc: return use([](float t) { return InOut(t, InCirc); });
        case Ease::InElastic: return use([](float t) { return InElastic(t); });
        case Ease::OutElastic: return use([](float t) { return OutElastic(t); });
        case Ease::InOutElastic: return use([](float t) { return InOutElastic(t); });
        case Ease::InBack: return use([](float t) { return InBack(t); });
        case Ease::OutBack: return use([](float t) { return Out(t, InBack); });
        case Ease::InOutBack: return use([](float t) { return InOutBack(t); });
        case Ease::InBounce: return use([](float t) { return InBounce(t); });
        case Ease::OutBounce: return use([](float t) { return OutBounce(t); });
        case Ease::InOutBounce: return use([](float t) { return InOut(t, InBounce); });
    }
    return use([](float t) { return t; });
    // clang-format on
}

// Progress along a curve at t, clamped as Evaluate does: exactly 0 up to t = 0 and exactly 1
// from t = 1 on.
template <class Curve>
inline float Clamped(Curve curve, float t) {
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return curve(t);
}

// The same on four values at once, without a branch.
template <class Curve>
inline tween_lanes::Float4 Clamped(Curve curve, tween_lanes::Float4 t) {
    using tween_lanes::Float4;
    const Float4 eased = {curve(t[0]), curve(t[1]), curve(t[2]), curve(t[3])};
    const Float4 below = t >= 1.0f ? Float4{1.0f, 1.0f, 1.0f, 1.0f} : eased;
    return t > 0.0f ? below : Float4{};
}

}  // namespace host::ease_curves
