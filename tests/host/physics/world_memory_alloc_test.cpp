#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "host/core/engine.h"
#include "tests/host/physics/physics_scene.h"

namespace {

using physics_testing::MakeBall;
using physics_testing::MakeZone;
using physics_testing::Steps;

// Heap allocations of a new world's steps while its pairs first pile up: forty balls, apart
// inside a trigger for two steps, then all moved onto one point (780 pairs, so that the
// pair array grows well past 16 KB).
uint64_t AllocationsOfPilingUp() {
    host::Engine engine;
    MakeZone(engine, "Zone", {0.f, 0.f, 0.f}, {20.f, 4.f, 20.f});
    std::vector<host::RigidBody*> balls;
    for (int i = 0; i < 40; ++i) {
        const glm::vec3 at(static_cast<float>(i % 7) * 2.f - 6.f, 0.f,
                           static_cast<float>(i / 7) * 2.f - 6.f);
        balls.push_back(&MakeBall(engine, "Ball " + std::to_string(i), at, 0.5f));
    }
    Steps(engine, 2);  // the trigger takes them in; its lists are made
    for (host::RigidBody* ball : balls) ball->GetTransform().SetPosition({0.f, 0.f, 0.f});
    const bench::AllocationScope scope;
    Steps(engine, 3);
    return scope.Count();
}

TEST(WorldMemoryAllocTest, ANewWorldAsFullAsTheLastTakesTheMemoryItGaveBack) {
    AllocationsOfPilingUp();  // the first world makes the pair arrays
    EXPECT_EQ(AllocationsOfPilingUp(), 0u);
}

}  // namespace
