/*
 * Holds FrameTimeHistogram to the answers that keeping and sorting the times would give.
 * SortedPercentile is the exact reference; the first two tests feed the same times to it and to a
 * histogram, then compare them as numbers within a tolerance and as printed text. The last test
 * covers input that is no sensible frame time.
 */
#include "app/frame_time_histogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// What the summary printed when it kept every time: the value at rank p × (n − 1).
double SortedPercentile(std::vector<double> values, double p) {
    // The rank is cut down to an index: 7 values at p 0.99 give 5.94, so index 5. The list must
    // not be empty, or size() - 1 would wrap around.
    const auto at = static_cast<size_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at),
                     values.end());
    return values[at];
}

std::string Text(double micros) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", micros);
    return text;
}

TEST(FrameTimeHistogramTest, PercentilesMatchTheSortedTimesWithinTheResolution) {
    struct Case {
        const char* name;
        double lowest, highest;
    };
    const Case cases[] = {
        {"fast frames, 0.1 us buckets", 2.0, 90.0},
        {"typical frames", 80.0, 3000.0},
        {"hitches of seconds", 1e5, 5e6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(7);
        std::lognormal_distribution<double> spread(0.0, 1.0);
        std::vector<double> times;
        FrameTimeHistogram histogram;
        for (int i = 0; i < 20'001; ++i) {
            // The spread has median 1, so about half the draws fall below lowest and are clamped
            // to it; only the upper percentiles reach far into the range.
            const double t = std::clamp(c.lowest * spread(random), c.lowest, c.highest);
            times.push_back(t);
            histogram.Add(t);
        }
        EXPECT_EQ(histogram.Count(), times.size());
        for (double p : {0.0, 0.5, 0.99, 1.0}) {
            const double exact = SortedPercentile(times, p);
            // The allowance is 0.05 up to 25.6 and 1/512 of the value above: about 5.9 at 3000.
            EXPECT_NEAR(histogram.Percentile(p), exact, std::max(0.05, exact / 512)) << p;
        }
    }
}

TEST(FrameTimeHistogramTest, BelowAHundredMicrosecondsTheSummaryTextIsTheSame) {
    FrameTimeHistogram histogram;
    std::vector<double> times;
    // Sorted, p 0.5 picks index 3, which is 12.36 and prints 12.4, while its neighbour 12.34 would
    // print 12.3.
    for (double t : {12.34, 12.36, 47.0, 3.1, 99.9, 12.34, 55.57}) {
        times.push_back(t);
        histogram.Add(t);
    }
    for (double p : {0.5, 0.99}) {
        EXPECT_EQ(Text(histogram.Percentile(p)), Text(SortedPercentile(times, p))) << p;
    }
}

TEST(FrameTimeHistogramTest, OddTimesAreCountedWithoutHarm) {
    FrameTimeHistogram histogram;
    EXPECT_EQ(histogram.Percentile(0.5), 0.0);  // no frame yet
    histogram.Add(-3.0);                        // a clock stepping back
    histogram.Add(std::numeric_limits<double>::quiet_NaN());
    histogram.Add(std::numeric_limits<double>::infinity());
    histogram.Add(1e300);
    EXPECT_EQ(histogram.Count(), 4u);
    EXPECT_EQ(histogram.Percentile(0.0), 0.0);
    // The longest times land in the last bucket: about 30 hours, finite.
    EXPECT_GT(histogram.Percentile(1.0), 1e11);
    EXPECT_TRUE(std::isfinite(histogram.Percentile(1.0)));
}

}  // namespace
