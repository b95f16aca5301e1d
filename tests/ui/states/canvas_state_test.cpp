/*
 * Drives canvas states through a real state machine and engine, and checks when each screen is
 * active, where it sits among its siblings and how its alpha moves. Tests add the fade group
 * before they create the state, because the creation step looks for a group on the canvas.
 * Entering and leaving happen through SetCurrentState, and frames are then run by hand to let
 * fades advance. One fade transition object serves the fading tests, so it is also exercised
 * across several enters and leaves.
 */
#include <gtest/gtest.h>

#include <memory>

#include "host/core/engine.h"
#include "host/core/transform.h"
#include "host/platform/input.h"
#include "host/states/state_machine.h"
#include "host/tween/tween_engine.h"
#include "host/ui/fade_group.h"
#include "host/ui/ui_object.h"
#include "ui/states/base_canvas_state.h"
#include "ui/states/fade_canvas_state_transition.h"

namespace {

// Two screens under one root, each shown by a canvas state of one machine.
struct CanvasStateTest : ::testing::Test {
    host::Engine engine;
    FadeCanvasStateTransition fade;
    host::SceneObject& root = host::CreateUiObject("Screens");
    host::SceneObject& menu = host::CreateUiObject("Menu", &root.GetTransform());
    host::SceneObject& game = host::CreateUiObject("Game", &root.GetTransform());
    host::SceneObject& machineObject = engine.CreateObject("Machine");
    host::StateMachine& machine = machineObject.Add<host::StateMachine>();

    CanvasStateTest() { host::GetInput(engine).SetScreenSize({1080.f, 1920.f}); }

    // Made inside a batch, as scene data makes it, so the creation step sees its fields.
    BaseCanvasState& State(host::SceneObject& screen, BaseCanvasStateTransition* transition) {
        BaseCanvasState* state = nullptr;
        engine.Batch([&] {
            state = &machineObject.Add<BaseCanvasState>();
            state->canvas = &screen;
            state->transition = transition;
        });
        return *state;
    }
    host::FadeGroup& Group(host::SceneObject& screen) { return screen.Add<host::FadeGroup>(); }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame count: 0.1 s gives 6 frames and 0.05 s gives 3,
        // whatever the float error in the product.
        for (int i = 0; i < static_cast<int>(s * 60.f + 0.5f); ++i) engine.Frame(1.f / 60.f);
    }
};

TEST_F(CanvasStateTest, WithoutTransitionTheScreenIsOnlySwitchedOnAndOff) {
    // Neither end of a fade, so finding 0.5 again at the end proves that a state without a
    // transition leaves alpha alone.
    Group(menu).SetAlpha(0.5f);
    BaseCanvasState& shown = State(menu, nullptr);
    EXPECT_FALSE(menu.ActiveSelf());
    EXPECT_EQ(shown.fadeGroup.Get(), menu.Get<host::FadeGroup>());

    machine.SetCurrentState(&shown);
    EXPECT_TRUE(menu.ActiveSelf());
    EXPECT_EQ(menu.GetTransform().SiblingIndex(), 0u);  // not moved to the front
    machine.SetCurrentState(&State(game, nullptr));
    EXPECT_FALSE(menu.ActiveSelf());
    EXPECT_EQ(menu.Get<host::FadeGroup>()->Alpha(), 0.5f);
}

TEST_F(CanvasStateTest, FadesInAtTheFrontAndOutThenSwitchesOffOnTheTweenClock) {
    for (float speed : {1.f, 2.f}) {
        SCOPED_TRACE(speed);
        host::Tweens().SetGlobalTimeScale(speed);
        host::FadeGroup& group = Group(menu);
        BaseCanvasState& state = State(menu, &fade);
        EXPECT_FALSE(menu.ActiveSelf());
        EXPECT_EQ(group.Alpha(), 0.f);

        machine.SetCurrentState(&state);
        EXPECT_TRUE(menu.ActiveSelf());
        EXPECT_EQ(menu.GetTransform().SiblingIndex(), 1u);  // in front of "Game"
        // Dividing by the speed keeps tween time equal in both passes: at speed 2, 3 frames of
        // real time still advance the fade by 0.1 s.
        Seconds(0.1f / speed);
        EXPECT_GT(group.Alpha(), 0.2f);
        EXPECT_LT(group.Alpha(), 0.95f);
        Seconds(0.1f / speed);
        EXPECT_EQ(group.Alpha(), 1.f);

        machine.SetCurrentState(nullptr);
        Seconds(0.1f / speed);
        EXPECT_TRUE(menu.ActiveSelf());  // still fading out
        Seconds(0.1f / speed);
        EXPECT_EQ(group.Alpha(), 0.f);
        EXPECT_FALSE(menu.ActiveSelf());

        // The next pass adds a new state and group to the same objects, so the old ones must go
        // first.
        engine.RemoveNow(state);
        engine.RemoveNow(group);
    }
}

TEST_F(CanvasStateTest, AFadeCutShortTurnsBackFromTheAlphaReached) {
    host::FadeGroup& group = Group(menu);
    BaseCanvasState& state = State(menu, &fade);
    machine.SetCurrentState(&state);
    Seconds(0.1f);
    const float reached = group.Alpha();
    machine.SetCurrentState(nullptr);  // leave during the fade-in
    // A single frame is enough: a fade-out that began at full alpha instead of the reached value
    // would still be above it here.
    engine.Frame(1.f / 60.f);
    EXPECT_LT(group.Alpha(), reached);
    EXPECT_GT(group.Alpha(), 0.f);

    // Back in during the fade-out: the fade-out's completion must not switch the screen off.
    machine.SetCurrentState(&state);
    // Thirty frames outlast both fades, so a completion left over from the fade-out would have
    // switched the screen off by now.
    Seconds(0.5f);
    EXPECT_TRUE(menu.ActiveSelf());
    EXPECT_EQ(group.Alpha(), 1.f);
}

TEST_F(CanvasStateTest, FadeWithoutGroupOrCanvasSwitchesAtOnceOrDoesNothing) {
    // No fade group is added to the menu, so no frames run between the switches and the checks.
    BaseCanvasState& plain = State(menu, &fade);
    EXPECT_FALSE(menu.ActiveSelf());
    machine.SetCurrentState(&plain);
    EXPECT_TRUE(menu.ActiveSelf());
    EXPECT_EQ(menu.GetTransform().SiblingIndex(), 1u);
    machine.SetCurrentState(nullptr);
    EXPECT_FALSE(menu.ActiveSelf());

    BaseCanvasState& empty = State(game, &fade);
    // Cleared only after creation, which had already switched the screen off; it is turned on
    // again by hand so that an unwanted switch-off would show.
    empty.canvas = nullptr;
    game.SetActive(true);
    machine.SetCurrentState(&empty);
    machine.SetCurrentState(nullptr);
    EXPECT_TRUE(game.ActiveSelf());
}

}  // namespace
