/*
 * Checks the order in which StateMachine enters, updates and exits states, and which switches it
 * ignores. The states write each step to one shared log, which the tests compare as a whole, so an
 * extra step fails as surely as a missing one. Hooks on entering and exiting let a test ask for
 * another switch while one is under way.
 */
#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "host/core/state_machine.h"

using host::Engine;
using host::State;
using host::StateMachine;
using Strings = std::vector<std::string>;

namespace {

// The list is shared by the states of all tests and outlives each fixture, so the fixture's
// constructor clears it.
Strings& Log() {
    static Strings log;
    return log;
}

// The name is a template argument, so each name makes a distinct type that GetState and
// ChangeState can tell apart. It must be an array with static storage, as below.
template <const char* Name>
struct NamedState : State {
    const host::TypeInfo& Type() const override { return State::StaticType(); }
    std::function<void()> onEnter;
    std::function<void()> onExit;
    void EnterState() override {
        // Logged before the hook runs, so steps caused by the hook would follow this entry.
        Log().push_back(std::string(Name) + ".enter");
        if (onEnter)
            onEnter();
    }
    void UpdateState() override { Log().push_back(std::string(Name) + ".update"); }
    void ExitState() override {
        Log().push_back(std::string(Name) + ".exit");
        if (onExit)
            onExit();
    }
};
constexpr char kA[] = "A";
constexpr char kB[] = "B";
constexpr char kC[] = "C";
using StateA = NamedState<kA>;
using StateB = NamedState<kB>;
using StateC = NamedState<kC>;

struct StateMachineTest : ::testing::Test {
    StateMachineTest() { Log().clear(); }
    Engine engine;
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
    // The repeated change to A adds no entry, and B has no update because no frame follows its
    // entering.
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
    // Asks for C while A is being left, and the next hook while B is being entered. Both requests
    // are dropped rather than queued, so C never appears in the log.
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
    // Comparing addresses shows that the second call returns the same asset.
    EXPECT_EQ(&machine.GetStateTransition(), &transition);
}
