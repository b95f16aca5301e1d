/*
 * Drives an engine by hand with chosen frame lengths to check its clocks, then compares seeded
 * generators. A component counts fixed steps and records the delta it sees inside them, while the
 * test reads the scaled and unscaled deltas after a frame returns. The random test relies on equal
 * generators making the same calls in the same order.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "host/core/engine.h"
#include "host/core/random.h"
#include "host/core/scene_object.h"

namespace {
struct FixedCounter : host::Component {
    const host::TypeInfo& Type() const override { return host::Component::StaticType(); }
    int fixed = 0;
    float fixedDelta = 0.f;
    void OnFixedUpdate() override {
        ++fixed;
        // Inside a fixed step this reads the step length, 0.02, not the frame's 1/60.
        fixedDelta = host::Time::DeltaTime();
    }
};
}  // namespace

TEST(TimeTest, ScaledAndUnscaledClocksFixedStepsAndTheCap) {
    host::Engine engine;
    auto& counter = engine.CreateObject("C").Add<FixedCounter>();
    for (int i = 0; i < 60; ++i) engine.Frame(1.f / 60.f);
    EXPECT_EQ(counter.fixed, 50);  // one second of 0.02 s steps
    EXPECT_FLOAT_EQ(counter.fixedDelta, 0.02f);
    EXPECT_EQ(engine.Time().frameCount, 60u);

    engine.Time().timeScale = 2.f;
    engine.Frame(0.1f);
    EXPECT_FLOAT_EQ(host::Time::DeltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(host::Time::UnscaledDeltaTime(), 0.1f);

    engine.Time().timeScale = 1.f;
    engine.Frame(5.f);  // a stall
    // Only the scaled delta is capped at a third of a second; the unscaled one reports all 5.
    EXPECT_FLOAT_EQ(host::Time::DeltaTime(), 1.f / 3.f);
    EXPECT_FLOAT_EQ(host::Time::UnscaledDeltaTime(), 5.f);
}

TEST(RandomTest, SameSeedSameNumbersAndRangesHoldTheirBounds) {
    host::Random a(42), b(42), c(43);
    bool differs = false;
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 2000; ++i) {
        const int x = a.Range(-2, 3);
        EXPECT_EQ(x, b.Range(-2, 3));
        differs |= x != c.Range(-2, 3);
        ASSERT_GE(x, -2);
        ASSERT_LT(x, 3);
        ++seen[static_cast<size_t>(x + 2)];
        const glm::vec3 p = a.InsideUnitSphere();
        // The result is dropped, but b must make the same draw as a or their next ranges would
        // differ.
        b.InsideUnitSphere();
        ASSERT_LE(glm::length(p), 1.f);
    }
    EXPECT_TRUE(differs);
    for (int count : seen) EXPECT_GT(count, 300);  // every value turns up about a fifth of the time
    EXPECT_EQ(a.Range(4, 4), 4);                   // an empty range gives its start
    EXPECT_EQ(a.Range(4, 1), 4);
}
