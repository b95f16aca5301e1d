#pragma once

// Bullet's memory, and the world's own records, come from free lists of a few block sizes
// (bullet_memory.cpp): a steady frame of bodies entering and leaving the world asks the heap
// for nothing.

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>

namespace host::physics_detail {

// For a vector of the world's records kept in the same blocks.
template <class T>
struct PooledAllocator {
    using value_type = T;
    PooledAllocator() = default;
    template <class U>
    PooledAllocator(const PooledAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(btAlignedAlloc(n * sizeof(T), 16)); }
    void deallocate(T* p, std::size_t) { btAlignedFree(p); }
    template <class U>
    bool operator==(const PooledAllocator<U>&) const {
        return true;
    }
};

// A base for records made and dropped with their bodies and colliders.
struct PooledObject {
    static void* operator new(std::size_t size) { return btAlignedAlloc(size, 16); }
    static void operator delete(void* p) { btAlignedFree(p); }
};

}  // namespace host::physics_detail
