#pragma once

#include <cmath>
#include <type_traits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Value equality as the game's data means it: equal numbers are equal (0 and -0 too), and a
// not-a-number equals another not-a-number, so writing NaN over NaN is no change.
namespace value_equality {

template <class T>
bool Equal(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else {
        return a == b;
    }
}

template <int N, class F, glm::qualifier Q>
bool Equal(const glm::vec<N, F, Q>& a, const glm::vec<N, F, Q>& b) {
    for (int i = 0; i < N; ++i) {
        if (!Equal(a[i], b[i])) return false;
    }
    return true;
}

}  // namespace value_equality

// Setters that assign only a real change and say whether they did.
class SetPropertyUtility {
  public:
    // Values (numbers, vectors): false when the current value equals the new one.
    template <class T>
    static bool SetStruct(T& currentValue, T newValue) {
        if (value_equality::Equal(currentValue, newValue)) return false;
        currentValue = newValue;
        return true;
    }

    // References (pointers, host::Ref, shared pointers): false when both are none, or when the
    // current one is present and is the new one.
    template <class T>
    static bool SetClass(T& currentValue, T newValue) {
        const bool currentPresent = static_cast<bool>(currentValue);
        if ((!currentPresent && !newValue) || (currentPresent && currentValue == newValue)) {
            return false;
        }
        currentValue = newValue;
        return true;
    }
};
