#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "host/core/object.h"

namespace host {

// A weak reference to a scene object, component or data asset. Copying it costs nothing; it
// reads as null once its target has been removed. Test `if (ref)` wherever a removed target
// must count as absent.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->Handle() : ObjectId{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::derived_from<U, T> Ref(const Ref<U>& other) : id_(other.Handle()) {}

    T* Get() const {
        Object* object = objects::Find(id_);
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId Handle() const { return id_; }

    // Two references are equal when they reach the same live target, or both reach none.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == nullptr ? other.Get() == nullptr : id_ == other.Handle();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

  private:
    ObjectId id_;
};

// Narrows a reference; null when the target is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace host

template <class T>
struct std::hash<host::Ref<T>> {
    size_t operator()(const host::Ref<T>& ref) const noexcept {
        const uint64_t key = (uint64_t{ref.Handle().index} << 32) | ref.Handle().generation;
        if constexpr (sizeof(size_t) >= sizeof(key)) {
            return key;
        } else {
            // 32 bits: spread the index so that it and the generation both reach the hash.
            return static_cast<size_t>(key ^ (key >> 32) * 0x9E3779B1u);
        }
    }
};
