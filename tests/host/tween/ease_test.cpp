/*
 * Checks the easing curves in three ways: rules that hold for every curve, the mirror relations
 * within a family, and known points. The first two tests walk the enum by number, so they rely on
 * its values running without gaps from 0 up to kEaseCount and on the families standing in threes
 * from value 1.
 */
#include "host/tween/ease.h"

#include <gtest/gtest.h>

#include <utility>

using host::Ease;
using host::Evaluate;

namespace {

Ease EaseAt(int i) {
    return static_cast<Ease>(i);
}

TEST(EaseTest, EveryCurveRunsFromZeroToOneAndClampsOutside) {
    for (int i = 0; i < host::kEaseCount; ++i) {
        Ease ease = EaseAt(i);
        // Compared exactly, not within a tolerance: the ends must be 0 and 1 without rounding,
        // even for curves such as InBack that leave that range in between.
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << host::EaseName(ease);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << host::EaseName(ease);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << host::EaseName(ease);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << host::EaseName(ease);
        Ease parsed;
        ASSERT_TRUE(host::EaseFromName(host::EaseName(ease), parsed));
        EXPECT_EQ(parsed, ease);
    }
    // A failed lookup must leave the output as it was, so it is set to a known value first.
    Ease unchanged = Ease::InQuad;
    EXPECT_FALSE(host::EaseFromName("Wobble", unchanged));
    EXPECT_EQ(unchanged, Ease::InQuad);
}

TEST(EaseTest, OutIsInMirroredAndInOutIsSymmetric) {
    // Each family in the order In, Out, InOut.
    for (int family = 1; family + 2 < host::kEaseCount; family += 3) {
        Ease in = EaseAt(family), out = EaseAt(family + 1), inOut = EaseAt(family + 2);
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            // For example, InQuad gives 0.25 at 0.5, so OutQuad must give 1 - 0.25 = 0.75 there.
            EXPECT_NEAR(Evaluate(out, t), 1.0f - Evaluate(in, 1.0f - t), 1e-5f)
                << host::EaseName(out) << " at " << t;
            EXPECT_NEAR(Evaluate(inOut, t), 1.0f - Evaluate(inOut, 1.0f - t), 1e-5f)
                << host::EaseName(inOut) << " at " << t;
        }
        EXPECT_NEAR(Evaluate(inOut, 0.5f), 0.5f, 1e-6f) << host::EaseName(inOut);
    }
}

TEST(EaseTest, KnownValues) {
    // Each entry is the ease, then the time and the value expected there. InOutQuad at 0.25 is 2 *
    // 0.25 * 0.25 = 0.125, and OutQuart at 0.5 is 1 - 0.5^4 = 0.9375.
    const std::pair<Ease, std::pair<float, float>> cases[] = {
        {Ease::Linear, {0.3f, 0.3f}},
        {Ease::InQuad, {0.5f, 0.25f}},
        {Ease::OutQuad, {0.5f, 0.75f}},
        {Ease::InOutQuad, {0.25f, 0.125f}},
        {Ease::InCubic, {0.5f, 0.125f}},
        {Ease::OutQuart, {0.5f, 0.9375f}},
        {Ease::InQuint, {0.5f, 0.03125f}},
        {Ease::InSine, {0.5f, 0.29289322f}},
        {Ease::InOutSine, {0.25f, 0.14644661f}},
        {Ease::InExpo, {0.5f, 0.03125f}},
        {Ease::OutCirc, {0.5f, 0.8660254f}},
        {Ease::InBack, {0.5f, -0.0876975f}},
        {Ease::InOutBack, {0.25f, -0.0996818f}},
        {Ease::OutBounce, {1.0f / 2.75f, 1.0f}},
        {Ease::OutBounce, {0.5f, 0.765625f}},
        {Ease::OutElastic, {0.075f, 1.0f}},
        {Ease::InOutElastic, {0.25f, 0.0119694f}},
    };
    for (const auto& [ease, point] : cases) {
        EXPECT_NEAR(Evaluate(ease, point.first), point.second, 2e-6f)
            << host::EaseName(ease) << " at " << point.first;
    }
}

}  // namespace
