// Tweens that have started run from the engine's playing list; these tests change, kill and
// complete them from outside and from inside the frame that advances them.
#include "host/tween/playing_tweens.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/core/data_asset.h"
#include "host/core/log.h"
#include "host/tween/tween_engine.h"

using host::Ease;
using host::LoopType;
using host::Tween;
using host::TweenEngine;

namespace {

constexpr float kFrame = 0.125f;

struct PlayingTweensTest : ::testing::Test {
    TweenEngine tweens;
    std::vector<float> values = std::vector<float>(8, 0.0f);

    Tween Linear(size_t i, float end, float duration) {
        float* value = &values[i];
        return tweens
            .To([value] { return *value; }, [value](float v) { *value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) tweens.Advance(kFrame, kFrame);
    }
};

TEST_F(PlayingTweensTest, SettingsChangedMidRunApplyFromTheTimeReached) {
    Tween tween = Linear(0, 1.0f, 1.0f);
    Run(4);
    EXPECT_FLOAT_EQ(values[0], 0.5f);
    EXPECT_DOUBLE_EQ(tween.Elapsed(), 0.5);
    tween.SetEase(Ease::InQuad);
    Run(1);  // 0.625 s on the new ease, no time lost or counted twice
    EXPECT_FLOAT_EQ(values[0], 0.625f * 0.625f);
    tween.SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
    Run(5);  // 1.25 s: a quarter back in the second loop
    EXPECT_FLOAT_EQ(values[0], 0.75f);
    tween.SetIgnoreEngineTimeScale();
    tweens.Advance(0.0f, kFrame);
    EXPECT_FLOAT_EQ(values[0], 0.625f);
    Run(5);
    EXPECT_EQ(values[0], 0.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(PlayingTweensTest, ACallbackChangingALaterTweenInItsFrameTakesEffectThatFrame) {
    Tween first = Linear(0, 1.0f, 0.5f);
    Tween later = Linear(1, 1.0f, 1.0f);
    Tween victim = Linear(2, 1.0f, 1.0f);
    first.OnComplete([&] {
        later.SetEase(Ease::InQuad);
        victim.Kill();
    });
    Run(3);
    const float victimBefore = values[2];
    Run(1);  // the first completes; the later ones have not been written yet this frame
    EXPECT_FLOAT_EQ(values[1], 0.25f);
    EXPECT_EQ(values[2], victimBefore);
    Run(1);
    EXPECT_FLOAT_EQ(values[1], 0.625f * 0.625f);
    EXPECT_FALSE(victim.IsActive());
}

TEST_F(PlayingTweensTest, ASetterMayCompleteOrKillItsOwnTween) {
    int completions = 0;
    int kills = 0;
    Tween completes;
    float* value = &values[0];
    completes = tweens
                    .To([value] { return *value; },
                        [&, value](float v) {
                            *value = v;
                            if (v >= 0.25f && v < 1.0f) completes.Complete();
                        },
                        1.0f, 1.0f)
                    .SetEase(Ease::Linear)
                    .OnComplete([&] { ++completions; });
    Tween killed;
    float* other = &values[1];
    killed = tweens
                 .To([other] { return *other; },
                     [&, other](float v) {
                         *other = v;
                         if (v >= 0.25f) killed.Kill();
                     },
                     1.0f, 1.0f)
                 .SetEase(Ease::Linear)
                 .OnKill([&] { ++kills; });
    Run(4);
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(completes.IsActive());
    EXPECT_EQ(values[1], 0.25f);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(tweens.PlayingCount(), 0u);
}

TEST_F(PlayingTweensTest, EveryEaseGivesTheCurveValueWhetherAloneOrMixed) {
    // Alone: one ease on every running tween; mixed: all eases at once.
    for (bool mixed : {false, true}) {
        for (int kind = 0; kind < host::kEaseCount; ++kind) {
            TweenEngine engine;
            const int first = mixed ? 0 : kind;
            const int last = mixed ? host::kEaseCount - 1 : kind;
            std::vector<float> out(host::kEaseCount, 0.0f);
            for (int e = first; e <= last; ++e) {
                float* value = &out[static_cast<size_t>(e)];
                engine.To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1.0f)
                    .SetEase(static_cast<Ease>(e));
            }
            for (int frame = 0; frame < 3; ++frame) engine.Advance(kFrame, kFrame);
            for (int e = first; e <= last; ++e) {
                EXPECT_EQ(out[static_cast<size_t>(e)], host::Evaluate(static_cast<Ease>(e), 0.375f))
                    << host::EaseName(static_cast<Ease>(e)) << (mixed ? " mixed" : " alone");
            }
            if (mixed) break;
        }
    }
}

TEST_F(PlayingTweensTest, TweensKeepPlayingAsTheListDropsEndedOnes) {
    host::DataAsset doomed;
    std::vector<float> many(400, 0.0f);
    std::vector<Tween> kept;
    for (size_t i = 0; i < many.size(); ++i) {
        float* value = &many[i];
        Tween tween =
            tweens.To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1.0f)
                .SetEase(Ease::Linear);
        if (i % 4 != 3) {
            tween.SetTarget(doomed.Handle());
        } else {
            kept.push_back(tween);
        }
    }
    Run(2);
    EXPECT_EQ(tweens.KillTweensOf(doomed.Handle()), 300);
    Run(2);  // the list drops the ended rows
    EXPECT_EQ(tweens.PlayingCount(), 100u);
    kept[10].SetEase(Ease::InQuad);  // handles still reach their tweens
    Run(1);
    for (size_t i = 0; i < many.size(); ++i) {
        const float expected = i == 43 ? 0.625f * 0.625f : i % 4 == 3 ? 0.625f : 0.25f;
        ASSERT_FLOAT_EQ(many[i], expected) << i;
    }
    kept[0].Complete();
    EXPECT_EQ(many[3], 1.0f);
    EXPECT_EQ(tweens.PlayingCount(), 99u);
}

TEST_F(PlayingTweensTest, NoAdvanceFromInsideAnAdvance) {
    host::LogCapture log;
    int calls = 0;
    Tween outer = Linear(0, 1.0f, 1.0f);
    float* value = &values[1];
    tweens.To([value] { return *value; },
              [&, value](float v) {
                  *value = v;
                  ++calls;
                  tweens.Advance(kFrame, kFrame);
              },
              1.0f, 1.0f);
    Run(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 2u);
    EXPECT_FLOAT_EQ(values[0], 0.25f);
    EXPECT_TRUE(outer.IsActive());
}

}  // namespace
