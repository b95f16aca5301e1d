/*
 * Evaluates an easing curve chosen at run time, and converts between Ease values and their names
 * through one table used in both directions.
 */
#include "host/tween/ease.h"

#include <array>

#include "host/tween/ease_curves.h"

namespace host {
namespace {

// Indexed by the Ease value, so the order must match the enum: InQuad is entry 4 in both.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce"};

}  // namespace

float Evaluate(Ease ease, float t) {
    return ease_curves::WithCurve(ease, [t](auto curve) { return ease_curves::Clamped(curve, t); });
}

std::string_view EaseName(Ease ease) {
    auto index = static_cast<size_t>(ease);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

// The match is exact, case included; on an unknown name `ease` keeps its old value, so a caller
// can preset a default.
bool EaseFromName(std::string_view name, Ease& ease) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            ease = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

}  // namespace host
