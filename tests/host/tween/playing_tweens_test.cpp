// Tweens that have started run from the engine's playing list; these tests change, kill and
// complete them from outside and from inside the frame that advances them.
#include "host/tween/playing_tweens.h"

#include <gtest/gtest.h>

#include <array>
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

TEST_F(PlayingTweensTest, EveryEaseGivesTheCurveValueAloneMixedOrInRuns) {
    // Alone: one ease on every running tween; mixed: every ease at once, changing from tween to
    // tween; in runs: every ease on a run of tweens made one after another.
    enum class Layout { Alone, Mixed, Runs };
    for (Layout layout : {Layout::Alone, Layout::Mixed, Layout::Runs}) {
        const int copies = layout == Layout::Runs ? 9 : 1;
        for (int kind = 0; kind < host::kEaseCount; ++kind) {
            TweenEngine engine;
            const int first = layout == Layout::Alone ? kind : 0;
            const int last = layout == Layout::Alone ? kind : host::kEaseCount - 1;
            std::vector<float> out(static_cast<size_t>(host::kEaseCount * copies), 0.0f);
            for (int e = first; e <= last; ++e) {
                for (int copy = 0; copy < copies; ++copy) {
                    float* value = &out[static_cast<size_t>(e * copies + copy)];
                    engine
                        .To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f,
                            1.0f)
                        .SetEase(static_cast<Ease>(e));
                }
            }
            for (int frame = 0; frame < 3; ++frame) engine.Advance(kFrame, kFrame);
            for (int e = first; e <= last; ++e) {
                for (int copy = 0; copy < copies; ++copy) {
                    EXPECT_EQ(out[static_cast<size_t>(e * copies + copy)],
                              host::Evaluate(static_cast<Ease>(e), 0.375f))
                        << host::EaseName(static_cast<Ease>(e)) << " layout "
                        << static_cast<int>(layout);
                }
            }
            if (layout != Layout::Alone) break;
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

struct Shape {
    float duration;
    float delay;
    int loops;
    LoopType loopType;
    Ease ease;
    bool unscaled;
};

// Loop ends that fall between frames and on them, delays, yoyo and endless loops, both clocks.
const Shape kShapes[] = {
    {1.0f / 3.0f, 0.0f, 1, LoopType::Restart, Ease::OutQuad, false},
    {0.1f, 0.05f, 7, LoopType::Yoyo, Ease::InOutSine, false},
    {0.7f, 1.0f / 7.0f, -1, LoopType::Restart, Ease::OutBack, true},
    {1.0f / 60.0f, 0.0f, -1, LoopType::Yoyo, Ease::Linear, false},
    {0.25f, 0.3f, 3, LoopType::Yoyo, Ease::InQuad, true},
    {0.25f, 0.125f, -1, LoopType::Yoyo, Ease::OutQuad, false},
    {1.0f / 16.0f, 0.0f, 40, LoopType::Restart, Ease::Linear, true},
};

TEST_F(PlayingTweensTest, ATweenGivesTheSameValuesFromTheListAsFromItsSlot) {
    // Each shape once in its slot, changed before every frame, which hands it back to its slot
    // so that every update goes through the slot's clock; and in a run of copies that play
    // from the list.
    constexpr size_t kCopies = 8;
    const size_t shapes = std::size(kShapes);
    std::vector<float> listed(shapes * kCopies, 0.0f);
    std::vector<float> slotted(shapes, 0.0f);
    std::vector<Tween> listedTweens;
    std::vector<Tween> slottedTweens;
    auto make = [&](const Shape& shape, float* value) {
        return tweens
            .To([value] { return *value; }, [value](float v) { *value = v; }, 3.0f, shape.duration)
            .SetDelay(shape.delay)
            .SetLoops(shape.loops, shape.loopType)
            .SetEase(shape.ease)
            .SetIgnoreEngineTimeScale(shape.unscaled);
    };
    for (size_t i = 0; i < shapes; ++i) {
        for (size_t copy = 0; copy < kCopies; ++copy) {
            listedTweens.push_back(make(kShapes[i], &listed[i * kCopies + copy]));
        }
        slottedTweens.push_back(make(kShapes[i], &slotted[i]));
    }
    // Frames that land exactly on loop ends, then frames that fall anywhere.
    const float steps[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.1f, 1.0f / 7.0f};
    for (int frame = 0; frame < 400; ++frame) {
        for (size_t i = 0; i < shapes; ++i) slottedTweens[i].SetEase(kShapes[i].ease);
        const float dt = frame < 200 ? 1.0f / 64.0f : steps[frame % 4];
        tweens.Advance(dt * 0.5f, dt);
        for (size_t row = 0; row < listed.size(); ++row) {
            const size_t i = row / kCopies;
            ASSERT_EQ(listed[row], slotted[i]) << "shape " << i << ", frame " << frame;
            ASSERT_EQ(listedTweens[row].IsActive(), slottedTweens[i].IsActive()) << i;
            ASSERT_EQ(listedTweens[row].Elapsed(), slottedTweens[i].Elapsed()) << i;
        }
    }
}

TEST_F(PlayingTweensTest, SettersRunInCreationOrderWhateverTheirKind) {
    // Small setters of the same type written in one run, other types, values of more lanes,
    // setters kept in their slots (changing themselves, or too large to copy), on a target.
    host::DataAsset target;
    std::vector<int> order;
    auto zero = [] { return 0.0f; };
    auto first = [&order](float) { order.push_back(0); };
    tweens.To(zero, first, 1.0f, 1.0f);
    tweens.To(zero, first, 1.0f, 1.0f);
    tweens.To(
        zero, [&order](float) { order.push_back(2); }, 1.0f, 1.0f);
    tweens.To([] { return glm::vec3(0.0f); }, [&order](glm::vec3) { order.push_back(3); },
              glm::vec3(1.0f), 1.0f);
    tweens.To(
        zero, [&order, mark = 4](float) mutable { order.push_back(mark); }, 1.0f, 1.0f);
    const std::array<double, 4> big{};
    tweens.To(
        zero, [&order, big](float) { order.push_back(5 + static_cast<int>(big[0])); }, 1.0f, 1.0f);
    tweens.To(target.Handle(), zero, first, 1.0f, 1.0f);
    tweens.To([] { return glm::vec4(0.0f); }, [&order](glm::vec4) { order.push_back(7); },
              glm::vec4(1.0f), 1.0f);
    tweens.To(zero, first, 1.0f, 1.0f);
    for (int frame = 0; frame < 3; ++frame) {
        order.clear();
        Run(1);
        EXPECT_EQ(order, (std::vector<int>{0, 0, 2, 3, 4, 5, 0, 7, 0})) << frame;
    }
}

TEST_F(PlayingTweensTest, ASetterChangingLaterTweensOfItsRunTakesEffectThatFrame) {
    // Small setters of one type, written in one run until the first one changes the list: it
    // kills a later tween, eases another anew and makes enough tweens that the list's columns
    // move while it runs, then goes on with what it captured.
    struct Change {
        PlayingTweensTest* test;
        Tween killed;
        Tween eased;
        bool done = false;
        std::vector<float> made = std::vector<float>(300, 0.0f);
    } change{this};
    auto write = [](Change* context, size_t i) {
        return [context, i](float v) {
            if (i == 0 && v >= 0.375f && !context->done) {
                context->done = true;
                context->killed.Kill();
                context->eased.SetEase(Ease::InQuad);
                for (float& value : context->made) {
                    float* at = &value;
                    context->test->tweens
                        .To([at] { return *at; }, [at](float x) { *at = x; }, 1.0f, 1.0f)
                        .SetEase(Ease::Linear);
                }
            }
            context->test->values[i] = v;
        };
    };
    for (size_t i = 0; i < 4; ++i) {
        Tween tween =
            tweens.To([] { return 0.0f; }, write(&change, i), 1.0f, 1.0f).SetEase(Ease::Linear);
        if (i == 1) change.killed = tween;
        if (i == 2) change.eased = tween;
    }
    Run(3);  // the third frame changes the list
    EXPECT_EQ(values[0], 0.375f);
    EXPECT_FALSE(change.killed.IsActive());
    EXPECT_EQ(values[1], 0.25f);
    EXPECT_FLOAT_EQ(values[2], 0.375f * 0.375f);
    EXPECT_EQ(values[3], 0.375f);
    EXPECT_EQ(change.made[299], 0.0f);  // made during the frame: no time yet
    Run(1);
    EXPECT_FLOAT_EQ(values[2], 0.5f * 0.5f);
    EXPECT_EQ(change.made[299], kFrame);
}

}  // namespace
