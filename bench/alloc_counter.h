#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made by this process since it started (every thread).
uint64_t AllocationCount();

// Counts the allocations made while it lives.
class AllocationScope {
  public:
    AllocationScope() : start_(AllocationCount()) {}
    uint64_t Count() const { return AllocationCount() - start_; }

  private:
    uint64_t start_;
};

}  // namespace bench
