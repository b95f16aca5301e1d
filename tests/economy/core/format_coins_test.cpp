#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "economy/core/extensions.h"

using IdleFramework::Extensions::FormatCoins;

namespace {

struct Case {
    float number;
    const char* text;
};

float Below(float threshold) {
    return std::nextafter(threshold, 0.f);
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();

}  // namespace

TEST(FormatCoins, GivesTheTextOfEveryRowByteForByte) {
    const Case cases[] = {
        // The worked examples.
        {0.f, "0"},
        {7.f, "7"},
        {0.5f, ".5"},
        {-3.f, "-3"},
        {1234.567f, "1234.57"},
        {9999.f, "9999"},
        {10'000.f, "10K"},
        {12'345.f, "12.35K"},
        {999'999.f, "1000K"},
        {1'000'000.f, "1M"},
        {1'239'999.f, "1.23M"},
        {12'345'678.f, "12.3M"},
        {1e9f, "1B"},
        {2.5e9f, "2.5B"},
        {1e12f, "1T"},
        {0.001f, ""},
        // Seven significant digits before the two-decimal step: 0.005f is 0.00499999988...
        {0.005f, ".01"},
        {12'294'995.f, "12.25M"},
        // Every threshold, and the float just below it.
        {Below(1e4f), "10000"},
        {Below(1e6f), "1000K"},
        {1e7f, "9.95M"},
        {Below(1e7f), "9.99M"},
        {1e8f, "99.5M"},
        {Below(1e8f), "99.95M"},
        {Below(1e9f), "999.5M"},
        {1e10f, "9.95B"},
        {Below(1e10f), "9.99B"},
        {1e11f, "99.5B"},
        {Below(1e11f), "99.95B"},
        {Below(1e12f), "999.5B"},
        {1e15f, "1Qa"},
        {Below(1e15f), "999.99T"},
        {1e18f, "1Qi"},
        {Below(1e18f), "999.99Qa"},
        {std::numeric_limits<float>::max(), "340282300000000000000Qi"},
        // Negatives all use the plain pattern, and keep their sign unless nothing is left.
        {-0.5f, "-.5"},
        {-1234.567f, "-1234.57"},
        {-12'294'995.f, "-12295000"},
        {-1e20f, "-100000000000000000000"},
        {-0.001f, ""},
        {-0.f, "0"},
        // What is not a number falls to the last row.
        {std::numeric_limits<float>::quiet_NaN(), "NaNQi"},
        {kInfinity, "InfinityQi"},
        {-kInfinity, "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatCoins(c.number), c.text) << "for " << c.number;
}
