/*
 * Checks how the manager's game speed and an optional modifier scale times and delays: a time is
 * multiplied by both, a delay divided by both. A null modifier counts as 1.
 */
#include "economy/core/extensions.h"

#include <gtest/gtest.h>

#include "tests/economy/economy_test.h"

using namespace IdleFramework;
using economy_testing::EconomyTest;

TEST_F(EconomyTest, TimeAndDelaysScaleWithTheGameSpeedAndAModifier) {
    UpgradeModifierController* half = nullptr;
    Build(0, [&] {
        manager->baseSpeedMultiplier = 4;
        half = &Add<UpgradeModifierController>("Half");
        half->baseModifier = 0.5f;
        half->modifierIncrease = 0;
    });
    EXPECT_FLOAT_EQ(Extensions::ScaledTime(2, 1.f), 8);
    EXPECT_FLOAT_EQ(Extensions::ScaledTime(2, nullptr), 8);
    // 2 * 4 * 0.5 = 4, while the delay below gives 8 / (4 * 0.5) = 4.
    EXPECT_FLOAT_EQ(Extensions::ScaledTime(2, half), 4);
    EXPECT_FLOAT_EQ(Extensions::ScaledDelay(8, 1.f), 2);
    EXPECT_FLOAT_EQ(Extensions::ScaledDelay(8, nullptr), 2);
    EXPECT_FLOAT_EQ(Extensions::ScaledDelay(8, half), 4);
    manager->SetFastForward(true);
    // Fast forward raises the speed from 4 to 10 here: 2 * 10 * 0.5 = 10.
    EXPECT_FLOAT_EQ(Extensions::ScaledTime(2, half), 10);
}
