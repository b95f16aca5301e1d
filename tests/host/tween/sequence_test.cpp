/*
 * Builds sequences of tweens, pauses and callbacks, advances the tween engine by hand, and checks
 * both the values written and the order of the callbacks. The fixture holds what they act on:
 * alpha, which the fades read and write, and log, where the callbacks leave their names. Time
 * moves only through Run, so each test chooses whether its frames fall on the element boundaries,
 * between them or across several at once. The later tests cover killing, completing and changing
 * sequences from inside callbacks, loops, nesting and refused elements.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/data_asset.h"
#include "host/core/log.h"
#include "host/tween/tween_engine.h"

using host::Ease;
using host::Sequence;
using host::Tween;
using host::TweenEngine;

namespace {

struct SequenceTest : ::testing::Test {
    TweenEngine tweens;
    float alpha = 0.0f;
    std::vector<std::string> log;

    // The start value is read through the getter when the tween starts, not when it is made: a
    // fade to 0 made while alpha is still 0 runs down from 1 when it follows a fade in.
    Tween Fade(float end, float duration) {
        return tweens.To([this] { return alpha; }, [this](float a) { alpha = a; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // The text is copied into the callback, which runs long after the call that made it has
    // returned.
    auto Mark(std::string text) {
        return [this, text] { log.push_back(text); };
    }
    // The shape of an on-screen message: text, fade in, hold, fade out.
    Sequence Message(float hold) {
        return tweens.CreateSequence()
            .AppendCallback(Mark("show"))
            .Append(Fade(1.0f, 0.25f))
            .AppendInterval(hold)
            .Append(Fade(0.0f, 0.25f))
            .OnComplete(Mark("done"));
    }
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) tweens.Advance(dt, dt);
    }
};

TEST_F(SequenceTest, PlaysItsElementsOneAfterAnother) {
    Sequence message = Message(1.0f);
    // 0.25 for the fade in, 1 for the hold and 0.25 for the fade out. The frames below add up to
    // twelve of 0.125 s, which is the same 1.5 s.
    EXPECT_FLOAT_EQ(message.Duration(), 1.5f);
    Run(1, 0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"show"}));
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    Run(1, 0.125f);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    Run(8, 0.125f);  // 1.25 s: the hold has just ended; the fade out starts from 1
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    Run(1, 0.125f);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    EXPECT_TRUE(message.IsActive());
    Run(1, 0.125f);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"show", "done"}));
    EXPECT_FALSE(message.IsActive());
}

TEST_F(SequenceTest, TheLastElementEndsWithTheSequenceWhateverTheRounding) {
    // 0.3 + 1.4 + 0.3 is not 2 in binary; the fade out must still end, and end at 0.
    tweens.CreateSequence()
        .Append(Fade(1.0f, 0.3f))
        .AppendInterval(1.4f)
        .Append(Fade(0.0f, 0.3f).OnComplete(Mark("faded")))
        .OnComplete(Mark("done"));
    // 119 frames are about 1.983 s, still inside the last fade; two more pass the end by a clear
    // margin, so the check does not depend on how the frame times round.
    Run(119, 1.0f / 60.0f);
    EXPECT_GT(alpha, 0.0f);
    Run(2, 1.0f / 60.0f);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"faded", "done"}));
}

TEST_F(SequenceTest, OneFrameSpanningEverythingRunsEachCallbackOnceInOrder) {
    // On the timeline: a at 0, the fade in until 0.5, b at 0.5, the pause until 1, c at 0.75
    // inside it, the fade out until 1.5, then d. d logs alpha to show that the fade out had
    // written its end value before the callback ran.
    tweens.CreateSequence()
        .AppendCallback(Mark("a"))
        .Append(Fade(1.0f, 0.5f).OnComplete(Mark("fade in")))
        .AppendCallback(Mark("b"))
        .AppendInterval(0.5f)
        .InsertCallback(0.75f, Mark("c"))
        .Append(Fade(0.0f, 0.5f))
        .AppendCallback([this] { log.push_back("d at " + std::to_string(alpha)); })
        .OnComplete(Mark("done"));
    Run(1, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "fade in", "b", "c", "d at 0.000000", "done"}));
    // More frames after the end must not run anything again.
    Run(3, 10.0f);
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(SequenceTest, InsertAndJoinPlaceElementsInTime) {
    float other = 0.0f;
    auto otherTween = [&](float end, float duration) {
        return tweens.To([&] { return other; }, [&](float v) { other = v; }, end, duration)
            .SetEase(Ease::Linear);
    };
    Sequence sequence = tweens.CreateSequence()
                            .Append(Fade(1.0f, 1.0f))
                            .Join(otherTween(2.0f, 0.5f))  // with the fade, at 0
                            .Insert(2.0f, otherTween(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(sequence.Duration(), 3.0f);
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(alpha, 0.25f);
    // Half of the joined tween's 0.5 s, so half of 2.
    EXPECT_FLOAT_EQ(other, 1.0f);
    Run(7, 0.25f);  // 2 s
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(other, 2.0f);
    Run(2, 0.25f);
    // At 2.5 s the inserted tween is halfway from 2 down to 0.
    EXPECT_FLOAT_EQ(other, 1.0f);
}

TEST_F(SequenceTest, KillingTheTargetMidSequenceRunsNoCompletionAndNoLaterCallback) {
    host::DataAsset fadeGroup;
    auto fade = [&](float end) {
        return tweens.To(
            fadeGroup.Handle(), [this] { return alpha; }, [this](float a) { alpha = a; }, end,
            0.5f);
    };
    Sequence sequence = tweens.CreateSequence()
                            .Append(fade(1.0f).OnComplete(Mark("in")))
                            .AppendCallback(Mark("between"))
                            .Append(fade(0.0f).OnComplete(Mark("out")))
                            .AppendCallback(Mark("after"))
                            .OnComplete(Mark("done"));
    // 0.75 s: the fade in has ended and the fade out is half done.
    Run(3, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"in", "between"}));
    EXPECT_EQ(tweens.KillTweensOf(fadeGroup.Handle()), 1);
    // Compared with the value at the moment of the kill, since any further write by the fade would
    // change it.
    float frozen = alpha;
    Run(10, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"in", "between"}));
    EXPECT_EQ(alpha, frozen);
    // Killing the element by its target ends the whole sequence too, which is why neither "after"
    // nor "done" is logged.
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
    // Made before its callbacks are added, so that one of them can capture the handle by
    // reference; the variable has to live until the frame has run.
    Sequence sequence = tweens.CreateSequence();
    sequence.AppendCallback(Mark("a"))
        .AppendCallback([&] { sequence.Kill(); })
        .AppendCallback(Mark("never"))
        .OnComplete(Mark("never done"));
    Run(1, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, CompletingRunsTheRemainingCallbacksInOrder) {
    Sequence message = Message(5.0f);
    Run(1, 0.1f);
    // Only 0.1 s of 5.5 s has passed. Completing jumps over the hold and still brings the last
    // fade to its end value of 0.
    message.Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"show", "done"}));
    EXPECT_EQ(alpha, 0.0f);
    // Completing from inside a callback finishes the update under way first.
    log.clear();
    Sequence inner = tweens.CreateSequence();
    // Called at time 0 of the first update. The one second pause is skipped, and "end" and "done"
    // each run once.
    inner.AppendCallback([&] { inner.Complete(); })
        .AppendInterval(1.0f)
        .AppendCallback(Mark("end"))
        .OnComplete(Mark("done"));
    Run(1, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"end", "done"}));
}

TEST_F(SequenceTest, AnElementsCallbackMayReplaceItselfWhileItRuns) {
    const std::string name(64, 'a');  // a large capture: the callable is kept on the heap
    Tween fade = Fade(1.0f, 0.5f);
    fade.OnComplete([this, fade, name] {
        // Replaces the callable that is running at this moment. The new one is first used in the
        // next loop, so the first loop logs "a" and the second "replaced".
        fade.OnComplete(Mark("replaced"));
        log.push_back(name.substr(0, 1));  // its captures still alive after the replacement
    });
    tweens.CreateSequence().Append(fade).SetLoops(2);
    Run(1, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    Run(1, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "replaced"}));
}

TEST_F(SequenceTest, LoopingRestartsTheTimelineAndRunsItsCallbacksEveryLoop) {
    int completions = 0;
    tweens.CreateSequence()
        .AppendCallback(Mark("start"))
        .Append(Fade(1.0f, 0.5f))
        .AppendCallback(Mark("end"))
        .SetLoops(3)
        .OnComplete([&] { ++completions; });
    Run(1, 0.25f);
    // 0.75 s in all: the first loop ends at 0.5, and 0.25 s of the second brings the fade from 0
    // to 0.5. The one frame runs the first loop's "end" before the second loop's "start".
    Run(1, 0.5f);  // into the second loop: back at the fade's start value, then on
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "end", "start"}));
    // Far more than the 0.75 s left, yet the third loop is the last and the completion runs once
    // for the whole sequence, not once a loop.
    Run(1, 5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "end", "start", "end", "start", "end"}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(alpha, 1.0f);
}

TEST_F(SequenceTest, NestedSequencesAndDelays) {
    Sequence inner = tweens.CreateSequence().AppendCallback(Mark("inner")).Append(Fade(1.0f, 1.0f));
    // The inner sequence takes 0.5 to 1.5 s on the outer timeline, and "outer" follows at 1.5.
    tweens.CreateSequence().AppendInterval(0.5f).Append(inner).AppendCallback(Mark("outer"));
    // The delay adds to the call's own time: 0.25 + 0.75 puts "delayed" at 1 s, when the inner
    // fade is half done.
    tweens.DelayedCall(0.75f, Mark("delayed")).SetDelay(0.25f);
    Run(1, 0.25f);
    EXPECT_TRUE(log.empty());
    Run(1, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
    Run(2, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "delayed"}));
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    Run(2, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "delayed", "outer"}));
    EXPECT_EQ(alpha, 1.0f);
}

TEST_F(SequenceTest, AStartedSequenceTakesNoMoreElements) {
    host::LogCapture capture;
    Sequence sequence = tweens.CreateSequence().AppendInterval(1.0f);
    Run(1, 0.1f);
    Tween late = Fade(1.0f, 1.0f);
    // Refused with a warning, and the tween stays outside the sequence.
    sequence.Append(late);
    EXPECT_EQ(capture.Count(host::LogLevel::Warning), 1u);
    Run(1, 0.5f);
    EXPECT_FLOAT_EQ(alpha, 0.5f);  // it plays on its own
    // A tween cannot join two sequences, nor a sequence itself.
    Sequence a = tweens.CreateSequence();
    Tween shared = Fade(0.0f, 1.0f);
    a.Append(shared);
    // The second and third warnings: shared already belongs to a, and a may not hold itself.
    tweens.CreateSequence().Append(shared);
    a.Append(a);
    EXPECT_EQ(capture.Count(host::LogLevel::Warning), 3u);
}

TEST_F(SequenceTest, ANestedSequenceTakesNoMoreElements) {
    // Its length on the outer timeline is fixed when it is nested; what came later would be
    // squeezed into the moment it ends.
    host::LogCapture capture;
    Sequence inner = tweens.CreateSequence().AppendInterval(1.0f);
    tweens.CreateSequence().Append(inner).AppendCallback(Mark("outer"));
    // Each of the three calls is refused with its own warning, so the inner sequence stays one
    // second long.
    inner.AppendInterval(1.0f).Append(Fade(1.0f, 1.0f)).AppendCallback(Mark("inner late"));
    EXPECT_EQ(capture.Count(host::LogLevel::Warning), 3u);
    Run(1, 0.5f);
    EXPECT_TRUE(log.empty());
    Run(1, 0.5f);  // the outer sequence ends when the inner does, as it was when nested
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
    // Two seconds more, enough for the refused pause and fade to have played; "inner late" still
    // never runs.
    Run(4, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
}

}  // namespace
