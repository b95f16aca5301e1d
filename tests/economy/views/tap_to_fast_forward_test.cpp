#include "economy/views/tap_to_fast_forward.h"

#include <gtest/gtest.h>

#include "host/core/time.h"
#include "host/ui/widgets/button.h"
#include "tests/economy/views/economy_views_test.h"

namespace economy_testing {
namespace {

using IdleFramework::TapToFastForward;

// The play field with a button in the bottom left corner.
struct TapToFastForwardTest : EconomyViewsTest {
    static constexpr glm::vec2 kField{540, 1000};
    static constexpr glm::vec2 kButton{100, 100};

    TapToFastForward* tap = nullptr;

    TapToFastForwardTest() {
        Build(0.f, [&] {
            MakeCanvas();
            host::SceneObject& buy = Box("Buy", {0, 0}, {200, 200});
            buy.Add<host::Image>();
            buy.Add<host::Button>();
            tap = &Add<TapToFastForward>("FastForward");
        });
        Frames();
    }
    bool FastForward() const { return manager->FastForward(); }
    // Frames in a row with fast forward on.
    int FramesOn() {
        int on = 0;
        for (; on < 1000; ++on) {
            Frames();
            if (!FastForward()) break;
        }
        return on;
    }
};

TEST_F(TapToFastForwardTest, ATapOnThePlayFieldTurnsFastForwardOnFromTheNextFrame) {
    Press(kField);
    EXPECT_FALSE(FastForward());
    Release(kField);
    EXPECT_FALSE(FastForward());
    Frames();
    EXPECT_TRUE(FastForward());
}

TEST_F(TapToFastForwardTest, NoTapWhenThePressMovedOrWasOnTheUi) {
    struct Case {
        glm::vec2 down, up;
    };
    for (const Case& c : {Case{kField, kField + glm::vec2(1, 0)}, Case{kButton, kButton}}) {
        Press(c.down);
        In().QueuePointerMove(host::kPrimaryPointer, c.up);
        Frames();
        Release(c.up);
        Frames(3);
        EXPECT_FALSE(FastForward());
        EXPECT_EQ(tap->tapTime, 0.f);
    }
}

TEST_F(TapToFastForwardTest, OverTheUiFastForwardIsOffAndItsTimeWaits) {
    Tap(kField);
    Frames();
    ASSERT_TRUE(FastForward());
    In().QueuePointerMove(host::kPrimaryPointer, kButton);
    Frames();
    const float left = tap->tapTime;
    Frames(60);  // far longer than the timeout
    EXPECT_FALSE(FastForward());
    EXPECT_EQ(tap->tapTime, left);
    In().QueuePointerMove(host::kPrimaryPointer, kField);
    Frames();
    EXPECT_TRUE(FastForward());
}

// The time after a tap runs on the host's scaled frame time, not on the tween clock (which fast
// forward itself speeds up).
TEST_F(TapToFastForwardTest, FastForwardLastsTheTimeoutOfScaledFrameTime) {
    for (float timeScale : {1.f, 2.f}) {
        host::Time::SetTimeScale(timeScale);
        Press(kField);
        Release(kField);
        // 0.3 s in frames of 1/60 s times the time scale.
        EXPECT_NEAR(FramesOn(), 18.f / timeScale, 1.f) << timeScale;
    }
}

TEST_F(TapToFastForwardTest, TheSKeyForcesFastForwardEvenWithTapsOff) {
    tap->tapTimeout = 0.f;
    Tap(kField);
    Frames();
    EXPECT_FALSE(FastForward());

    In().QueueKey(host::Key::S, true);
    Frames();
    EXPECT_TRUE(FastForward());
    Frames(5);
    EXPECT_TRUE(FastForward());
    In().QueueKey(host::Key::S, false);
    Frames();
    EXPECT_FALSE(FastForward());
}

}  // namespace
}  // namespace economy_testing
