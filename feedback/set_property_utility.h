#pragma once

#include "host/core/same_value.h"

// Setters that assign only a real change and say whether they did.
class SetPropertyUtility {
  public:
    // Values (numbers, vectors): false when the current value equals the new one.
    template <class T>
    static bool SetStruct(T& currentValue, T newValue) {
        if (host::SameValue(currentValue, newValue)) return false;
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
