/*
 * Steps the tween engine by hand with chosen deltas and checks what its tweens write, which
 * callbacks run and when handles go inactive. The tweens read and write a Probe or local variables
 * through closures, so those must live as long as the engine may still run the tween. Deltas such
 * as 0.25 and 0.5 add up without rounding, so ends of delays and loops fall exactly on a frame. A
 * dropped handle does not stop its tween.
 */
#include "host/tween/tween_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "host/core/data_asset.h"
#include "host/core/log.h"

using host::Ease;
using host::LoopType;
using host::Tween;
using host::TweenEngine;

namespace {

// A value some tweens write, and how often they wrote it.
struct Probe {
    float value = 0.0f;
    int writes = 0;
    auto Get() {
        return [this] { return value; };
    }
    auto Set() {
        return [this](float v) {
            value = v;
            ++writes;
        };
    }
};

struct TweenEngineTest : ::testing::Test {
    TweenEngine tweens;
    Probe probe;

    Tween Float(float end, float duration) {
        return tweens.To(probe.Get(), probe.Set(), end, duration);
    }
    // A negative unscaledDt, the default, means the same delta as dt; passing both lets a test
    // stop engine time while unscaled time goes on.
    void Run(int frames, float dt, float unscaledDt = -1.0f) {
        for (int i = 0; i < frames; ++i) tweens.Advance(dt, unscaledDt < 0.0f ? dt : unscaledDt);
    }
};

TEST_F(TweenEngineTest, FloatTweenFollowsTheDefaultEaseAndEndsExactlyOnce) {
    probe.value = 2.0f;
    int completions = 0;
    Tween tween = Float(10.0f, 1.0f).OnComplete([&] { ++completions; });
    Run(2, 0.25f);
    // OutQuad at half time is three quarters of the way.
    EXPECT_FLOAT_EQ(probe.value, 2.0f + 8.0f * 0.75f);
    EXPECT_TRUE(tween.IsActive());
    Run(2, 0.25f);
    EXPECT_EQ(probe.value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    int writes = probe.writes;
    Run(3, 0.25f);
    EXPECT_EQ(probe.writes, writes);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenEngineTest, StartValueIsReadWhenTheTweenStartsNotWhenItIsMade) {
    Float(1.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    probe.value = 0.5f;  // changed after creation, before the delay is over
    Run(1, 0.25f);
    EXPECT_EQ(probe.writes, 0);
    // After 0.75 s in all, 0.5 s of it delay, a start of 0.6 gives 0.6 + 0.4 * 0.25 = 0.7. The
    // earlier 0.5 would give 0.625, so this second change shows when the value is read.
    probe.value = 0.6f;
    Run(2, 0.25f);  // 0.25 s into the tween
    EXPECT_FLOAT_EQ(probe.value, 0.6f + 0.4f * 0.25f);
}

TEST_F(TweenEngineTest, ZeroDurationCompletesOnTheFirstUpdateEvenWithoutTime) {
    int completions = 0;
    Float(3.0f, 0.0f).OnComplete([&] { ++completions; });
    // No time passes and the duration is 0, so elapsed over duration would be 0 / 0; the tween
    // must count as finished at once.
    tweens.Advance(0.0f, 0.0f);
    EXPECT_EQ(probe.value, 3.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.PlayingCount(), 0u);
}

TEST_F(TweenEngineTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        int loops;
        float afterOneAndAHalf;  // seconds into a 1 s linear tween from 0 to 1
        float atEnd;
    };
    // At 1.5 s each tween is half way through its second loop: Restart runs up again and Yoyo down
    // from 1, both at 0.5, while Incremental adds to the 1 already reached. Yoyo ends at 0 after
    // two loops and at 1 after three.
    const Case cases[] = {
        {LoopType::Restart, 2, 0.5f, 1.0f},
        {LoopType::Yoyo, 2, 0.5f, 0.0f},
        {LoopType::Yoyo, 3, 0.5f, 1.0f},
        {LoopType::Incremental, 3, 1.5f, 3.0f},
    };
    for (const Case& c : cases) {
        Probe p;
        int completions = 0;
        tweens.To(p.Get(), p.Set(), 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++completions; });
        Run(3, 0.5f);
        EXPECT_FLOAT_EQ(p.value, c.afterOneAndAHalf) << static_cast<int>(c.type) << c.loops;
        // The cases share the engine but not p. These frames add as many seconds as there are
        // loops, so the tween ends before p goes out of scope.
        Run(2 * c.loops, 0.5f);
        EXPECT_FLOAT_EQ(p.value, c.atEnd) << static_cast<int>(c.type) << c.loops;
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenEngineTest, InfiniteLoopsNeverCompleteUntilCompletedByHand) {
    int completions = 0;
    Tween spin =
        Float(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).OnComplete([&] {
            ++completions;
        });
    Run(1000, 0.25f);  // 250 loops
    EXPECT_TRUE(spin.IsActive());
    EXPECT_EQ(completions, 0);
    Run(1, 0.5f);  // half way through loop 251
    EXPECT_NEAR(probe.value, 250.5f, 1e-3f);
    // With no last loop to jump to, Complete takes the end of the current one: 250 finished loops
    // plus this one make 251.
    spin.Complete();  // ends the loop under way
    EXPECT_NEAR(probe.value, 251.0f, 1e-3f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(spin.IsActive());
}

TEST_F(TweenEngineTest, TimeScales) {
    // Each case: engine delta, unscaled delta, global scale, ignores engine scale; one frame
    // of a 1 s linear tween from 0 to 1.
    struct Case {
        float scaled, unscaled, global;
        bool ignoreEngineScale;
        float expected;
    };
    // Progress is the engine delta, or the unscaled one when the engine scale is ignored, times
    // the global scale: 0.25 * 2 = 0.5 in the sixth case. A global scale of 0 stops both kinds,
    // and a negative delta counts as 0 instead of running the tween backwards.
    const Case cases[] = {
        {0.25f, 0.25f, 1.0f, false, 0.25f}, {0.25f, 0.25f, 2.0f, false, 0.5f},
        {0.25f, 0.25f, 0.0f, false, 0.0f},  {0.0f, 0.25f, 1.0f, false, 0.0f},
        {0.0f, 0.25f, 1.0f, true, 0.25f},   {0.0f, 0.25f, 2.0f, true, 0.5f},
        {0.5f, 0.25f, 0.0f, true, 0.0f},    {-1.0f, 0.25f, 1.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        TweenEngine engine;
        Probe p;
        engine.SetGlobalTimeScale(c.global);
        engine.To(p.Get(), p.Set(), 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetIgnoreEngineTimeScale(c.ignoreEngineScale);
        engine.Advance(0.0f, 0.0f);  // the start value is read on the first update
        engine.Advance(c.scaled, c.unscaled);
        EXPECT_FLOAT_EQ(p.value, c.expected)
            << c.scaled << " " << c.unscaled << " " << c.global << " " << c.ignoreEngineScale;
    }
    tweens.SetGlobalTimeScale(-3.0f);
    EXPECT_EQ(tweens.GlobalTimeScale(), 0.0f);
}

TEST_F(TweenEngineTest, KillingATargetsTweensRunsNoCompletionAndSparesOthers) {
    host::DataAsset target;
    host::DataAsset other;
    Probe p1, p2, p3;
    int completions = 0;
    tweens.To(target.Handle(), p1.Get(), p1.Set(), 1.0f, 1.0f).OnComplete([&] { ++completions; });
    tweens.To(target.Handle(), p2.Get(), p2.Set(), 1.0f, 2.0f).OnComplete([&] { ++completions; });
    Tween survivor = tweens.To(other.Handle(), p3.Get(), p3.Set(), 1.0f, 1.0f);
    Run(2, 0.25f);
    float frozen = p1.value;
    EXPECT_TRUE(tweens.IsTweening(target.Handle()));
    EXPECT_EQ(tweens.KillTweensOf(target.Handle()), 2);
    EXPECT_FALSE(tweens.IsTweening(target.Handle()));
    // These 2 s take the clock to 2.5 s, past both killed tweens' durations, so one still alive
    // would have completed. The survivor has no callback and cannot disturb the count.
    Run(8, 0.25f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(p1.value, frozen);
    EXPECT_EQ(p3.value, 1.0f);
    EXPECT_FALSE(survivor.IsActive());
}

TEST_F(TweenEngineTest, KillWithCompleteJumpsToTheEnd) {
    host::DataAsset target;
    int completions = 0;
    tweens.To(target.Handle(), probe.Get(), probe.Set(), 5.0f, 10.0f).OnComplete([&] {
        ++completions;
    });
    Run(1, 0.1f);
    EXPECT_EQ(tweens.KillTweensOf(target.Handle(), true), 1);
    EXPECT_EQ(probe.value, 5.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenEngineTest, ATweenWhoseTargetIsGoneStopsWithoutTouchingIt) {
    auto target = std::make_unique<host::DataAsset>();
    int completions = 0;
    Tween tween = tweens.To(target->Handle(), probe.Get(), probe.Set(), 1.0f, 1.0f).OnComplete([&] {
        ++completions;
    });
    Run(1, 0.25f);
    const int writes = probe.writes;
    // The tween was given a handle, so it can notice that the object is gone. The 2 s that follow
    // would otherwise finish it.
    target.reset();
    Run(8, 0.25f);
    EXPECT_EQ(probe.writes, writes);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());
    // A delayed call on a removed target does not run either.
    auto owner = std::make_unique<host::DataAsset>();
    bool called = false;
    tweens.DelayedCall(0.5f, [&] { called = true; }).SetTarget(owner->Handle());
    owner.reset();
    Run(4, 0.25f);
    EXPECT_FALSE(called);
}

TEST_F(TweenEngineTest, DelayedCallsRunOnTheTweenClock) {
    std::vector<std::string> calls;
    tweens.DelayedCall(0.5f, [&] { calls.push_back("scaled"); });
    tweens.DelayedCall(0.5f, [&] { calls.push_back("unscaled"); }).SetIgnoreEngineTimeScale();
    // Set after both calls were made, the scale still applies: each unscaled frame counts 0.125 *
    // 2 = 0.25 s, so the 0.5 s call runs on the second. The scaled one has gained nothing by then
    // and needs two frames of its own.
    tweens.SetGlobalTimeScale(2.0f);
    Run(1, 0.0f, 0.125f);  // engine paused: only the unscaled call moves, at twice the pace
    EXPECT_TRUE(calls.empty());
    Run(1, 0.0f, 0.125f);
    EXPECT_EQ(calls, (std::vector<std::string>{"unscaled"}));
    Run(2, 0.125f);
    EXPECT_EQ(calls, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST_F(TweenEngineTest, CallbacksMayCreateAndKillTweensWhileTheEngineAdvances) {
    Probe second;
    Tween victim = tweens.To(second.Get(), second.Set(), 1.0f, 10.0f);
    Tween follow;
    Float(1.0f, 0.5f).OnComplete([&] {
        victim.Kill();
        // Starts where the first one ended, in the same frame, taking none of its time.
        follow = tweens.To(probe.Get(), probe.Set(), 0.0f, 1.0f).SetEase(Ease::Linear);
    });
    Run(2, 0.25f);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_TRUE(follow.IsActive());
    EXPECT_EQ(probe.value, 1.0f);
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(probe.value, 0.75f);
}

TEST_F(TweenEngineTest, TweensMadeDuringAFrameStartAtThatFrame) {
    // Without BeginFrame, a tween made between two Advances gets the first delta in full. After
    // it, the next Advance only starts the tween and writes its start value once.
    tweens.BeginFrame();
    Float(1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Advance(0.25f, 0.25f);  // the frame it was made in takes no time off it
    EXPECT_EQ(probe.value, 0.0f);
    EXPECT_EQ(probe.writes, 1);
    tweens.Advance(0.25f, 0.25f);  // from then on every frame counts in full
    EXPECT_FLOAT_EQ(probe.value, 0.25f);
}

TEST_F(TweenEngineTest, ValueKinds) {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec4 colour{0.0f, 0.0f, 0.0f, 1.0f};
    float x = 0.0f;
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    tweens
        .To([&] { return position; }, [&](glm::vec3 v) { position = v; },
            glm::vec3(2.0f, 4.0f, -6.0f), 1.0f)
        .SetEase(Ease::Linear);
    tweens.To([&] { return rotation; }, [&](glm::quat q) { rotation = q; }, quarterTurn, 1.0f)
        .SetEase(Ease::Linear);
    tweens
        .To([&] { return colour; }, [&](glm::vec4 c) { colour = c; },
            glm::vec4(1.0f, 0.5f, 0.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);
    tweens.To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetSnapping();
    // Half way each component has covered half its distance, so alpha falls from 1 to 0.5 and the
    // quarter turn stands at 45 degrees.
    Run(1, 0.5f);
    EXPECT_EQ(position, glm::vec3(1.0f, 2.0f, -3.0f));
    EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 45.0f, 1e-3f);
    EXPECT_NEAR(glm::axis(rotation).y, 1.0f, 1e-5f);
    EXPECT_EQ(colour, glm::vec4(0.5f, 0.25f, 0.0f, 0.5f));
    EXPECT_EQ(x, 5.0f);
    Run(1, 0.2f);
    EXPECT_EQ(x, 7.0f);  // 7.0 exactly, snapped
    Run(1, 0.3f);
    EXPECT_NEAR(glm::dot(rotation, quarterTurn), 1.0f, 1e-6f);
}

TEST_F(TweenEngineTest, EndedHandlesAreInertAndSlotsAreReused) {
    Tween first = Float(1.0f, 0.0f);
    Run(1, 0.1f);
    EXPECT_FALSE(first.IsActive());
    Tween second = Float(2.0f, 1.0f);
    // The second tween may sit in the first one's slot; the old handle must not reach it.
    first.Kill();
    first.SetEase(Ease::Linear);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(Tween().IsActive());
    Tween().Kill(true);
    // Capture starts after the calls on ended and empty handles, so the count says nothing about
    // those.
    host::LogCapture log;
    Float(1.0f, 1.0f);
    Run(1, 0.1f);
    Tween started = Float(1.0f, 1.0f);
    Run(1, 0.1f);
    started.SetDelay(1.0f);  // too late: refused, said so
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 1u);
    // A handle that outlives its engine is merely inactive.
    Tween orphan;
    {
        TweenEngine gone;
        // Copied out of the inner scope to outlive its engine; IsActive and Kill must notice that
        // the engine is gone instead of reaching into it.
        orphan = gone.DelayedCall(1.0f, [] {});
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.Kill();
}

}  // namespace
