#pragma once

#include <cmath>
#include <type_traits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace host {

// Equality for property setters, as authored data means it: equal numbers are equal (0 and -0
// too), and a NaN equals a NaN, so writing NaN over NaN is no change. Vectors compare by
// component; other types by ==.
template <class T>
bool SameValue(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else {
        return a == b;
    }
}

template <int N, class F, glm::qualifier Q>
bool SameValue(const glm::vec<N, F, Q>& a, const glm::vec<N, F, Q>& b) {
    for (int i = 0; i < N; ++i) {
        if (!SameValue(a[i], b[i])) return false;
    }
    return true;
}

}  // namespace host
