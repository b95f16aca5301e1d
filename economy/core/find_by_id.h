#pragma once

#include <string_view>
#include <vector>

#include "host/core/ref.h"

namespace IdleFramework {

// The first entity of `entities` that is still there and whose Id() is `id`, or nullptr.
template <class T>
T* FindById(const std::vector<host::Ref<T>>& entities, std::string_view id) {
    for (const host::Ref<T>& entity : entities) {
        if (T* found = entity.Get(); found && found->Id() == id) return found;
    }
    return nullptr;
}

}  // namespace IdleFramework
