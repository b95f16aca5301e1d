/*
 * Plays on-screen messages through fades on the tween clock and checks when their promises
 * resolve. The fixture wires a label, a fade group and the animation manager together, and the
 * tests start messages either through that manager or directly on the view. They then run frames
 * until a condition holds and compare the engine time. A message lasts 0.3 s of fading in, its own
 * stay, and 0.3 s of fading out; identical or interrupted messages must still settle so that later
 * ones can go on.
 */
#include "feedback/message_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "feedback/animation_manager.h"
#include "feedback/animation_queue_manager.h"
#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/tween/tween_engine.h"
#include "host/ui/ui_object.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// A scene with the message view and the animation manager, run on the real frame loop.
struct MessageTest : ::testing::Test {
    host::Engine engine;
    host::Label* label = nullptr;
    host::FadeGroup* fadeGroup = nullptr;
    MessageController* messages = nullptr;
    AnimationManager* manager = nullptr;

    MessageTest() {
        // Views and managers are created and connected in one batch, and one frame is run
        // afterwards so that tests begin with a started scene.
        engine.Batch([&] {
            host::SceneObject& view = host::CreateUiObject("Message");
            fadeGroup = &view.Add<host::FadeGroup>();
            label = &view.Add<host::Label>();
            messages = &view.Add<MessageController>();
            messages->label = label;
            messages->fadeGroup = fadeGroup;
            host::SceneObject& director = engine.CreateObject("Animation");
            director.Add<host::CameraImpulseSource>();
            manager = &director.Add<AnimationManager>();
            manager->messages = messages;
        });
        engine.Frame(kFrame);
    }

    double Now() const { return engine.Time().time; }

    // Runs frames until `done` holds (at most `limit` seconds); the engine time it held at.
    template <class Done>
    std::optional<double> RunUntil(Done done, double limit = 20.0) {
        const double end = Now() + limit;
        while (Now() < end) {
            if (done()) return Now();
            engine.Frame(kFrame);
        }
        return std::nullopt;
    }
};

TEST_F(MessageTest, StartsHidden) {
    EXPECT_EQ(fadeGroup->Alpha(), 0.f);
    EXPECT_FALSE(messages->message.has_value());
    EXPECT_EQ(AnimationManager::Instance(), manager);
}

// The mode start's chain: two messages of 1.4 s, the second chained on the first's promise.
TEST_F(MessageTest, AChainedMessageFollowsTheFirstOnTheTweenClock) {
    struct Case {
        float globalScale;
        double secondAppears;
        double chainResolves;
    };
    // Each message takes 0.3 + 1.4 + 0.3 = 2.0 s, so the second appears at 2.0 and the chain ends
    // at 4.0. At double tween speed the engine time for both halves.
    for (const Case& c : {Case{1.f, 2.0, 4.0}, Case{2.f, 1.0, 2.0}}) {
        host::Tweens(engine).SetGlobalTimeScale(c.globalScale);
        const double start = Now();
        host::Promise chain =
            manager->ShowMessage("Tap to slice!", MessageController::DURATION_MEDIUM).Then([&] {
                // Returning the second promise makes the chain wait for that message too; without
                // it the chain would resolve when the first one ends.
                return manager->ShowMessage("Go!", 1.4f);
            });
        // The three waits run in sequence on the same clock, each going on from the time the
        // previous one stopped at. In the second round the label still reads "Go!" from the first,
        // so the first wait cannot pass on old text.
        auto shownAt = RunUntil([&] { return label->Text() == "Tap to slice!"; });
        auto secondAt = RunUntil([&] { return label->Text() == "Go!"; });
        auto resolvedAt = RunUntil([&] { return chain.IsResolved(); });
        ASSERT_TRUE(shownAt && secondAt && resolvedAt) << c.globalScale;
        EXPECT_LE(*shownAt - start, kFrame + 1e-6);
        // Events are seen only at frame boundaries, hence a tolerance of one frame plus a little
        // rounding.
        EXPECT_NEAR(*secondAt - start, c.secondAppears, kFrame + 1e-4) << c.globalScale;
        EXPECT_NEAR(*resolvedAt - start, c.chainResolves, kFrame + 1e-4) << c.globalScale;
        EXPECT_EQ(fadeGroup->Alpha(), 0.f);
        EXPECT_FALSE(messages->message.has_value());
    }
}

TEST_F(MessageTest, AStoppedTweenClockFreezesTheChain) {
    host::Tweens(engine).SetGlobalTimeScale(0.f);
    bool second = false;
    host::Promise chain = manager->ShowMessage("Tap to slice!", 1.4f).Then([&] {
        second = true;
        return manager->ShowMessage("Go!", 1.4f);
    });
    // Ten seconds of engine time pass while tween time stands still, so neither message may
    // advance.
    EXPECT_FALSE(RunUntil([&] { return chain.IsResolved() || second; }, 10.0));
    EXPECT_EQ(fadeGroup->Alpha(), 0.f);
    host::Tweens(engine).SetGlobalTimeScale(1.f);
    const double start = Now();
    auto resolvedAt = RunUntil([&] { return chain.IsResolved(); });
    ASSERT_TRUE(resolvedAt);
    // The full 4.0 s remain after the clock starts again, which shows that the frozen stretch used
    // up none of the first message.
    EXPECT_NEAR(*resolvedAt - start, 4.0, kFrame + 1e-4);
}

TEST_F(MessageTest, FadesInStaysAndFadesOut) {
    const double start = Now();
    host::Promise shown = messages->Show("Fever Mode!");  // 3.0 s between the fades
    RunUntil([&] { return Now() - start >= 0.15 - 1e-6; });
    // Half way through the 0.3 s fade, OutQuad gives 1 - (1 - 0.5)² = 0.75.
    EXPECT_NEAR(fadeGroup->Alpha(), 0.75f, 0.02f);  // OutQuad, half way
    // 3.2 s lies inside the stay, which runs from 0.3 to 3.3 s.
    RunUntil([&] { return Now() - start >= 3.2; });
    EXPECT_EQ(fadeGroup->Alpha(), 1.f);
    EXPECT_EQ(messages->message, "Fever Mode!");
    auto resolvedAt = RunUntil([&] { return shown.IsResolved(); });
    ASSERT_TRUE(resolvedAt);
    EXPECT_NEAR(*resolvedAt - start, 3.6, kFrame + 1e-4);
}

TEST_F(MessageTest, TheTextOnScreenIsNotShownAgain) {
    host::Promise first = messages->Show("Go!", 1.f);
    // Waits until the first text is recorded as showing, because the repeat is recognised by
    // comparison with it.
    RunUntil([&] { return messages->message.has_value(); });
    host::Promise again = messages->Show("Go!", 1.f);
    EXPECT_TRUE(again.IsPending());  // it waits for the first, in the queue
    RunUntil([&] { return first.IsResolved(); });
    // No frame runs between the two checks, so the repeat must settle together with the message it
    // waited for.
    EXPECT_TRUE(again.IsResolved());
    EXPECT_EQ(host::Tweens(engine).PlayingCount(), 0u);  // nothing was started for it
}

TEST_F(MessageTest, TwoMessagesInOneFrameShareTheLabel) {
    // Both calls come before a frame runs, so they meet on one label and the later text wins. Both
    // promises must still resolve.
    host::Promise first = messages->Show("One", 1.f);
    host::Promise second = messages->Show("Two", 0.5f);
    engine.Frame(kFrame);
    EXPECT_EQ(label->Text(), "Two");
    auto firstAt = RunUntil([&] { return first.IsResolved(); });
    auto secondAt = RunUntil([&] { return second.IsResolved(); });
    ASSERT_TRUE(firstAt && secondAt);
    EXPECT_GE(*secondAt, *firstAt);
}

TEST_F(MessageTest, AMessageWhoseViewIsRemovedStillLetsTheQueueGoOn) {
    host::Promise cut = messages->Show("Tap to slice!", 1.4f);
    // The view is removed in the middle of the fade in, while its tween is running.
    RunUntil([&] { return fadeGroup->Alpha() > 0.5f; });
    engine.Remove(messages->Owner());  // a scene change while the message shows
    engine.Frame(kFrame);
    // Uninterrupted, the message would need 2.0 s in all; a limit of 1 s therefore shows that the
    // removal itself settles the promise.
    auto resolvedAt = RunUntil([&] { return cut.IsResolved(); }, 1.0);
    EXPECT_TRUE(resolvedAt);
    bool next = false;
    // With the queue free again, the callback runs inside this call, as the flag is checked
    // without another frame. A promise left pending by the removed view would have blocked it.
    AnimationQueueManager::Instance()->Queue([&] {
        next = true;
        return host::Promise::Resolved();
    });
    EXPECT_TRUE(next);
}

}  // namespace
