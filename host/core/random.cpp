#include "host/core/random.h"

#include <glm/geometric.hpp>

namespace host {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-shift: unbiased enough for game use, and identical everywhere.
    const uint64_t draw = engine_() >> 32;
    return static_cast<int>(minInclusive + static_cast<int64_t>((draw * span) >> 32));
}

glm::vec3 Random::InsideUnitSphere() {
    // Rejection sampling from the enclosing cube.
    for (;;) {
        glm::vec3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

}  // namespace host
