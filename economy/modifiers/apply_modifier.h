#pragma once

#include "economy/core/economy_enums.h"

namespace IdleFramework {

// Add adds; every other type multiplies.
inline float ApplyModifier(::ModifierType type, float modifier, float value) {
    return type == ::ModifierType::Add ? modifier + value : modifier * value;
}

}  // namespace IdleFramework
