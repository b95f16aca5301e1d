#pragma once

#include <cstdio>

namespace bench {

// Records where the allocations made while it is resumed come from, on every thread: the
// thread, the size and a short backtrace of each, into a fixed buffer (the hook allocates
// nothing, so what it sees is what the counter counts). Print() names them afterwards, alike
// stacks together, the most frequent first. One at a time; for finding allocations, not for
// timing.
class AllocationTrace {
  public:
    AllocationTrace();
    ~AllocationTrace();
    AllocationTrace(const AllocationTrace&) = delete;
    AllocationTrace& operator=(const AllocationTrace&) = delete;

    // Recording starts and stops; a new trace is paused.
    void Pause();
    void Resume();
    // Stops recording and writes what was recorded.
    void Print(std::FILE* out);
};

}  // namespace bench
