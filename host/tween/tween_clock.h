#pragma once

#include <algorithm>
#include <cmath>

namespace host::tween_detail {

// The timing of one tween: how long it has run, its delay, one loop's length and its loops.
struct TweenClock {
    double position = 0.0;  // time run so far, delay included
    double loop = 0.0;      // the loop under way, counted from 0
    float delay = 0.0f;
    float duration = 0.0f;  // one loop; a sequence's timeline
    float inverseDuration = 0.0f;
    int loops = 1;  // -1: for ever

    // Where a started tween is at time `at`: the loop under way and the normalised time within
    // it. False once every loop has run (t is then 1 and `loopOut` the last loop).
    bool Locate(double at, double& loopOut, float& t) {
        const double local = at - delay;
        loopOut = 0.0;
        t = 1.0f;
        if (duration <= 0.0f) return false;
        const double length = duration;
        if (loops == 1) {
            if (local >= length) return false;
            t = static_cast<float>(local * inverseDuration);
            return true;
        }
        if (loops >= 0 && local >= length * loops) {
            loopOut = loops - 1;
            return false;
        }
        // The loop under way is kept, so a frame inside it needs no division or floor.
        double inLoop = local - loop * length;
        if (inLoop < 0.0 || inLoop >= length) {
            loop = std::floor(local * inverseDuration);
            inLoop = local - loop * length;
            if (inLoop >= length) {
                loop += 1.0;
                inLoop -= length;
            } else if (inLoop < 0.0) {
                loop -= 1.0;
                inLoop += length;
            }
        }
        loopOut = loop;
        t = std::clamp(static_cast<float>(inLoop * inverseDuration), 0.0f, 1.0f);
        return true;
    }
};

}  // namespace host::tween_detail
