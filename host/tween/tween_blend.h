#pragma once

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include "host/tween/tween_value.h"

namespace host::tween_detail {

// A tween's value at eased progress `eased` through loop `loop`; `incremental` moves the start
// on by one whole change per loop run before.
inline glm::vec4 BlendValue(TweenBlend blend, glm::vec4 from, glm::vec4 to, bool incremental,
                            double loop, float eased, bool snapping) {
    if (blend == TweenBlend::Rotation) {
        glm::quat a = TweenValueTraits<glm::quat>::Unpack(from);
        glm::quat b = TweenValueTraits<glm::quat>::Unpack(to);
        if (incremental) {
            glm::quat step = glm::inverse(a) * b;
            a = a * glm::angleAxis(glm::angle(step) * static_cast<float>(loop), glm::axis(step));
            b = a * step;
        }
        return TweenValueTraits<glm::quat>::Pack(glm::slerp(a, b, eased));
    }
    if (incremental) {
        const glm::vec4 change = to - from;
        from += change * static_cast<float>(loop);
        to = from + change;
    }
    // Written so that eased = 0 gives `from` and eased = 1 gives `to` exactly.
    glm::vec4 value = from * (1.0f - eased) + to * eased;
    return snapping ? glm::round(value) : value;
}

}  // namespace host::tween_detail
