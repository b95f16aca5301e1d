#pragma once

#include <cstddef>
#include <cstdint>

namespace bench {

// Heap allocations made by this process since it started (every thread).
uint64_t AllocationCount();

// Called, when set, inside every counted allocation, on the thread that allocates; it must not
// allocate itself (bench/alloc_trace sets it).
using AllocationHook = void (*)(std::size_t size);
void SetAllocationHook(AllocationHook hook);

// Counts the allocations made while it lives.
class AllocationScope {
  public:
    AllocationScope() : start_(AllocationCount()) {}
    uint64_t Count() const { return AllocationCount() - start_; }

  private:
    uint64_t start_;
};

}  // namespace bench
