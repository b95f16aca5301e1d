#include "app/frame_time_histogram.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

constexpr double kTicksPerMicro = 10;  // the finest resolution: 0.1 us
constexpr int kSubBits = 9;            // 512 buckets per doubling
constexpr uint64_t kSub = uint64_t{1} << kSubBits;
constexpr int kTopBit = 40;  // ticks of 2^40 and more count in the last bucket
constexpr uint64_t kMaxTicks = (uint64_t{1} << kTopBit) - 1;
constexpr size_t kBuckets = (kTopBit - kSubBits + 1) * kSub;

// Below 2 × kSub ticks one bucket a tick; above, the top kSubBits + 1 bits of the tick count.
size_t BucketOf(uint64_t ticks) {
    if (ticks < 2 * kSub) return static_cast<size_t>(ticks);
    const int shift = std::bit_width(ticks) - 1 - kSubBits;
    return static_cast<size_t>(static_cast<uint64_t>(shift) * kSub + (ticks >> shift));
}

// The middle of a bucket, in ticks.
double MiddleOf(size_t bucket) {
    if (bucket < 2 * kSub) return static_cast<double>(bucket);
    const auto shift = static_cast<int>(bucket / kSub - 1);
    const uint64_t lowest = (bucket % kSub + kSub) << shift;
    return static_cast<double>(lowest) + static_cast<double>((uint64_t{1} << shift) - 1) / 2;
}

}  // namespace

FrameTimeHistogram::FrameTimeHistogram() : buckets_(kBuckets, 0) {}

void FrameTimeHistogram::Add(double micros) {
    const double ticks = std::round(micros * kTicksPerMicro);
    // Negative and NaN times (a clock stepping back) count as zero.
    const uint64_t clamped =
        ticks > 0 ? static_cast<uint64_t>(std::min(ticks, static_cast<double>(kMaxTicks))) : 0;
    ++buckets_[BucketOf(clamped)];
    ++count_;
}

double FrameTimeHistogram::Percentile(double p) const {
    if (count_ == 0) return 0;
    const auto rank =
        static_cast<uint64_t>(std::clamp(p, 0.0, 1.0) * static_cast<double>(count_ - 1));
    uint64_t below = 0;
    for (size_t bucket = 0; bucket < buckets_.size(); ++bucket) {
        below += buckets_[bucket];
        if (below > rank) return MiddleOf(bucket) / kTicksPerMicro;
    }
    return MiddleOf(buckets_.size() - 1) / kTicksPerMicro;
}
