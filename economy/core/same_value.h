#pragma once

#include <cmath>
#include <type_traits>

namespace IdleFramework {

// Equality for property setters: a NaN equals a NaN, so storing NaN twice is no change;
// references are equal when both are null or both reach the same object.
template <class T>
bool SameValue(const T& current, const T& next) {
    if constexpr (std::is_floating_point_v<T>) {
        return current == next || (std::isnan(current) && std::isnan(next));
    } else {
        return current == next;
    }
}

}  // namespace IdleFramework
