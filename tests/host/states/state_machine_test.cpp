/*
 * Drives a StateMachine through changes of state and checks the exact order of enter, update and
 * exit calls. The states push their name and the step onto one static log, and the tests compare
 * that log with the expected list. The first tests go through the machine and the engine's frames;
 * the last two call a StateTransition directly on two states, so there the order comes from the
 * transition alone.
 */
#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "host/states/state_machine.h"
#include "host/tween/tween_engine.h"

using host::Engine;
using host::State;
using host::StateMachine;
using Strings = std::vector<std::string>;

namespace {

Strings& Log() {
    static Strings log;
    return log;
}

template <const char* Name>
struct NamedState : State {
    // Each instantiation reports the type info of State itself, so Type() does not tell A from B.
    const host::TypeInfo& Type() const override { return State::StaticType(); }
    std::function<void()> onEnter;
    std::function<void()> onExit;
    void EnterState() override {
        // Logged before the hook runs, so entries caused by the hook come after this one.
        Log().push_back(std::string(Name) + ".enter");
        if (onEnter) onEnter();
    }
    void UpdateState() override { Log().push_back(std::string(Name) + ".update"); }
    void ExitState() override {
        Log().push_back(std::string(Name) + ".exit");
        if (onExit) onExit();
    }
};
// A string literal cannot be a template argument, so the names are arrays with static storage.
constexpr char kA[] = "A";
constexpr char kB[] = "B";
constexpr char kC[] = "C";
using StateA = NamedState<kA>;
using StateB = NamedState<kB>;
using StateC = NamedState<kC>;

struct StateMachineTest : ::testing::Test {
    // The log is static and outlives the fixture; without this, entries of an earlier test would
    // show up in the next one.
    StateMachineTest() { Log().clear(); }
    Engine engine;
    // Initialised from engine, so it has to be declared after it.
    StateMachine& machine = engine.CreateObject("Machine").Add<StateMachine>();
};

}  // namespace

TEST_F(StateMachineTest, ChangeStateAddsAMissingStateAndASecondCallDoesNothing) {
    engine.Frame();
    EXPECT_TRUE(Log().empty());  // no state yet: the per-frame step does nothing
    machine.ChangeState<StateA>();
    ASSERT_NE(machine.Owner().Get<StateA>(), nullptr);
    EXPECT_EQ(machine.CurrentState(), machine.Owner().Get<StateA>());
    machine.ChangeState<StateA>();
    engine.Frame();
    machine.ChangeState<StateB>();
    // One A.enter for two requests, one update for the single frame spent in A, and no B.update
    // because no frame follows the change to B.
    EXPECT_EQ(Log(), (Strings{"A.enter", "A.update", "A.exit", "B.enter"}));
    EXPECT_EQ(machine.Owner().ComponentCount(), 4u);  // transform, machine, A, B
}

TEST_F(StateMachineTest, SettingNoStateExitsTheCurrentOneAndLeavesNone) {
    machine.ChangeState<StateA>();
    machine.SetCurrentState(nullptr);
    engine.Frame();
    EXPECT_EQ(Log(), (Strings{"A.enter", "A.exit"}));
    EXPECT_EQ(machine.CurrentState(), nullptr);
}

TEST_F(StateMachineTest, ChangesAskedForDuringASwitchAreDropped) {
    auto* a = machine.GetState<StateA>();
    auto* b = machine.GetState<StateB>();
    machine.GetState<StateC>();
    // One request comes while A is being left and one while B is being entered; if either got
    // through, C.enter would be in the log.
    a->onExit = [&] { machine.ChangeState<StateC>(); };
    b->onEnter = [&] { machine.ChangeState<StateC>(); };
    machine.ChangeState(a);
    machine.ChangeState(b);
    EXPECT_EQ(Log(), (Strings{"A.enter", "A.exit", "B.enter"}));
    EXPECT_EQ(machine.CurrentState(), b);
}

TEST_F(StateMachineTest, TransitionAssetIsMadeOnFirstUseWithNoDelay) {
    host::StateTransition& transition = machine.GetStateTransition();
    EXPECT_EQ(transition.enterDelay, 0.f);
    EXPECT_EQ(&machine.GetStateTransition(), &transition);
}

TEST_F(StateMachineTest, TransitionWithoutDelayOrWithoutFromSwitchesAtOnce) {
    auto* a = machine.GetState<StateA>();
    auto* b = machine.GetState<StateB>();
    host::StateTransition transition;
    bool done = false;
    transition.Transition(a, b, [&] { done = true; });
    EXPECT_TRUE(done);
    transition.enterDelay = 0.5f;
    done = false;
    // With no state to leave, the half second is skipped as well: a is entered and done is called
    // before the call returns.
    transition.Transition(nullptr, a, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(Log(), (Strings{"A.exit", "B.enter", "A.enter"}));
}

TEST_F(StateMachineTest, DelayedEntryWaitsOnTheTweenClockWhateverTheEngineTimeScale) {
    auto* a = machine.GetState<StateA>();
    auto* b = machine.GetState<StateB>();
    host::StateTransition transition;
    transition.enterDelay = 0.5f;
    engine.Time().timeScale = 0.f;  // the engine's scale does not hold it back
    bool done = false;
    transition.Transition(a, b, [&] { done = true; });
    EXPECT_EQ(Log(), (Strings{"A.exit"}));
    // Five frames stay short of the 0.5 s delay; the sixth brings the clock to 0.54 s and enters
    // B.
    for (int i = 0; i < 5; ++i) engine.Frame(0.09f);  // 0.45 s
    EXPECT_FALSE(done);
    engine.Frame(0.09f);
    EXPECT_TRUE(done);
    EXPECT_EQ(Log(), (Strings{"A.exit", "B.enter"}));

    // The tween clock's own scale does.
    host::Tweens(engine).SetGlobalTimeScale(0.f);
    done = false;
    transition.Transition(b, a, [&] { done = true; });
    // Two seconds of frames, four times the delay, yet a is not entered.
    for (int i = 0; i < 20; ++i) engine.Frame(0.1f);
    EXPECT_FALSE(done);
}
