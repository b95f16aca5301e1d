#pragma once

// Whether a per-frame timer has reached its timeout. Sixty frames of 1/60 s add up to a little
// less than 1 s in floats, so the comparison allows for that rounding: a 1 s cooldown is over
// after 60 frames, not 61.
inline bool TimerReached(float timeout, float elapsed) {
    constexpr float kRounding = 1e-4f;
    return timeout <= elapsed + kRounding;
}
