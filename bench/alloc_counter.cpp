/*
 * Replaces the program's global operator new and delete with versions over malloc and free that
 * count. The forms of new go through Allocate or AllocateAligned, which call Count before they
 * allocate; the forms of delete call free, which accepts blocks from both malloc and
 * aligned_alloc. The two sides must change together: a new that took memory elsewhere would break
 * the deletes. The functions in bench read the counter and set the hook.
 */
#include "bench/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Both are constant-initialized, so allocations made by static constructors before main are
// counted too.
std::atomic<uint64_t> allocations{0};
std::atomic<bench::AllocationHook> hook{nullptr};

// Runs before the memory is obtained, so a failed attempt counts as well, and the hook sees the
// size asked for, not the rounded one.
void Count(std::size_t size) {
    // Relaxed is enough: the number needs an atomic add but orders no other data.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // Loaded once into h, so a hook cleared by another thread between the test and the call cannot
    // become a null call.
    if (bench::AllocationHook h = hook.load(std::memory_order_acquire)) h(size);
}

void* Allocate(std::size_t size) {
    Count(size);
    // malloc(0) may return null, which would look like failure here, while operator new must
    // return a real pointer even for size 0.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Count(size);
    auto alignment = static_cast<std::size_t>(align);
    // aligned_alloc is given a multiple of the alignment: 100 bytes at 64 become (100 + 63) / 64 *
    // 64 = 128. Size 0 stays 0 and takes one whole alignment unit below.
    std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace bench {
uint64_t AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

// Null turns the hook off. A thread that has already loaded the old hook may still finish its
// call. The release pairs with the acquire in Count.
void SetAllocationHook(AllocationHook h) {
    hook.store(h, std::memory_order_release);
}
}  // namespace bench

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
// The no-throw forms too: otherwise a library's own replacement (a sanitizer's) makes them, and
// our delete would free what it allocated.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The function is noexcept, so a bad_alloc that escaped would end the program; it becomes the
    // null that callers of this form test for.
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, align);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, align);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
// The language calls the no-throw deletes when a constructor throws inside a no-throw new
// expression.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
// Deleting null is allowed, and free(nullptr) does nothing.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The sized forms ignore the size, since free finds the block's extent itself.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
