#pragma once

#include <cstdint>
#include <vector>

// Frame times of a run in a fixed amount of memory, whatever its length: counts in buckets of
// 0.1 us up to 102.4 us, above that 512 buckets per doubling (within 0.2 % of the time), up to
// about 30 hours a frame. Percentiles read as the middle of their bucket.
class FrameTimeHistogram {
  public:
    FrameTimeHistogram();

    void Add(double micros);
    uint64_t Count() const { return count_; }
    // The time at rank p × (count − 1) of the sorted times (the lower one of a tie); 0 if empty.
    double Percentile(double p) const;

  private:
    std::vector<uint64_t> buckets_;
    uint64_t count_ = 0;
};
