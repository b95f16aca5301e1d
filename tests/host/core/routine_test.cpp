/*
 * Checks how routines, coroutines started on a component, advance frame by frame and what ends
 * them. Runner's coroutines append to marks, so the order and number of entries show how far each
 * one got. The fixture drives the engine in fixed steps of 0.1 seconds, and RoutineCount shows
 * whether finished or stopped routines have left the engine.
 */
#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "host/core/routine.h"
#include "host/core/scene_object.h"

using host::Engine;

namespace {

struct Runner : host::Component {
    const host::TypeInfo& Type() const override { return host::Component::StaticType(); }
    std::vector<std::string> marks;

    host::Routine Frames() {
        marks.push_back("a");
        co_await host::NextFrame();
        marks.push_back("b");
        co_await host::NextFrame();
        marks.push_back("c");
    }
    // Both durations are taken by value, so they live in the coroutine's own frame and stay valid
    // across the waits.
    host::Routine Seconds(float scaled, float unscaled) {
        co_await host::WaitSeconds(scaled);
        marks.push_back("scaled");
        co_await host::WaitUnscaledSeconds(unscaled);
        marks.push_back("unscaled");
    }
    // The flag is taken by reference so that the test can change it later; the variable must
    // outlive the routine.
    host::Routine Until(const bool& flag) {
        co_await host::WaitUntil([&] { return flag; });
        marks.push_back("until");
    }
    host::Routine Forever() {
        for (;;) {
            marks.push_back("tick");
            co_await host::NextFrame();
        }
    }
    host::Routine StopsItself() {
        marks.push_back("before");
        co_await host::NextFrame();
        StopAllRoutines();
        marks.push_back("after stop");  // the routine runs on to its next wait, then ends
        co_await host::NextFrame();
        marks.push_back("never");
    }
};

struct RoutineTest : ::testing::Test {
    Engine engine;
    // Initialized from engine, so it has to be declared after it.
    Runner& runner = engine.CreateObject("R").Add<Runner>();
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
};

}  // namespace

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenOneStepPerFrame) {
    runner.StartRoutine(runner.Frames());
    EXPECT_EQ(runner.marks, (std::vector<std::string>{"a"}));
    Frames(1);
    EXPECT_EQ(runner.marks, (std::vector<std::string>{"a", "b"}));
    Frames(1);
    EXPECT_EQ(runner.marks.back(), "c");
    EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndUnscaledOnesDoNot) {
    engine.Time().timeScale = 0.5f;
    runner.StartRoutine(runner.Seconds(1.f, 1.f));
    // Each frame adds 0.1 * 0.5 = 0.05 scaled seconds, so the one-second wait ends on frame 20.
    Frames(19);  // 0.95 scaled seconds
    EXPECT_TRUE(runner.marks.empty());
    Frames(1);
    EXPECT_EQ(runner.marks, (std::vector<std::string>{"scaled"}));
    engine.Time().timeScale = 0.f;
    // With the scale at zero only the unscaled wait can advance: nine frames give 0.9 seconds, the
    // tenth completes it.
    Frames(9);
    EXPECT_EQ(runner.marks.size(), 1u);
    Frames(1);
    EXPECT_EQ(runner.marks.back(), "unscaled");
}

TEST_F(RoutineTest, WaitUntilTestsItsConditionEachFrame) {
    bool flag = false;
    runner.StartRoutine(runner.Until(flag));
    Frames(3);
    EXPECT_TRUE(runner.marks.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(runner.marks, (std::vector<std::string>{"until"}));
}

TEST_F(RoutineTest, StopAllDeactivationAndRemovalEndRoutines) {
    runner.StartRoutine(runner.Forever());
    Frames(2);
    runner.StopAllRoutines();
    Frames(2);
    // One tick at the start plus one for each of the two frames before the stop.
    EXPECT_EQ(runner.marks.size(), 3u);

    runner.StartRoutine(runner.Forever());
    runner.Owner().SetActive(false);
    runner.Owner().SetActive(true);
    Frames(2);
    // The fourth tick comes from StartRoutine itself; activating the object again does not revive
    // the routine.
    EXPECT_EQ(runner.marks.size(), 4u);

    runner.StartRoutine(runner.Forever());
    engine.RemoveNow(runner);
    Frames(2);
    // The runner has been removed by now, so the check asks the engine and no longer reads marks.
    EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(RoutineTest, DeactivationEndsTheRoutinesOfADisabledComponent) {
    runner.StartRoutine(runner.Forever());
    runner.SetEnabled(false);  // disabling alone does not stop them
    Frames(1);
    runner.Owner().SetActive(false);
    Frames(2);
    // One tick at the start and one in the frame spent disabled; none follow the deactivation.
    EXPECT_EQ(runner.marks.size(), 2u);
    EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    runner.StartRoutine(runner.StopsItself());
    Frames(3);
    EXPECT_EQ(runner.marks, (std::vector<std::string>{"before", "after stop"}));
    EXPECT_EQ(engine.RoutineCount(), 0u);
}
