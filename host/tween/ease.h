#pragma once

#include <cstdint>
#include <string_view>

namespace host {

// The standard Penner easing curves. Each maps the normalised time t in [0, 1] to progress,
// 0 at t = 0 and 1 at t = 1; Back and Elastic overshoot in between.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Progress along `ease` at normalised time t (clamped to [0, 1]).
float Evaluate(Ease ease, float t);

// The name as scene data writes it ("OutQuad"); EaseFromName gives false for an unknown name.
std::string_view EaseName(Ease ease);
bool EaseFromName(std::string_view name, Ease& ease);

}  // namespace host
