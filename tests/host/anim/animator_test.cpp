/*
 * Checks an animator by building a small thrower object from JSON, running engine frames and
 * comparing the states, poses and clip events that result. The fixture registers clips and
 * controllers, builds the object with its two children and steps the engine in fixed frames. Clip
 * events reach the receiver component by method name, and its log of calls and frame times is what
 * most checks read. Assets have to be registered before the object that plays them is built. The
 * fixture remembers just the newest object, so tests that loop over cases remove it before
 * building the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "host/anim/animator.h"
#include "host/core/debug_dump.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/resources.h"
#include "host/core/scene_data.h"
#include "host/core/scene_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/tween/tween_engine.h"

using host::Animator;
using host::Engine;
using host::Json;
using host::SceneObject;

namespace {

// Events carry an enumeration as its number, so the order of the names matters: 2 in a clip
// arrives as Middle and is noted as "Swung(2)".
enum class Swing { Up, Down, Middle, Spin };

// Takes the clips' events and notes each call with the engine time of its frame.
struct EventReceiver : host::Component {
    // A clip event finds its method by the name registered for this type further down, so a method
    // added here also needs its line there.
    HOST_TYPE(EventReceiver, host::Component)
  public:
    std::vector<std::string> calls;
    std::vector<double> times;
    // The object that RemoveVictim takes out of the engine. While it is empty the call does
    // nothing, and after the removal it reads as false, which the tests use as proof that the
    // object is gone.
    host::Ref<SceneObject> victim;

    void SpawnProjectile() { Note("SpawnProjectile"); }
    void ThrowProjectile() { Note("ThrowProjectile"); }
    void Idle() { Note("Idle"); }
    void Swung(Swing swing) { Note("Swung(" + std::to_string(static_cast<int>(swing)) + ")"); }
    void Count(int n) { Note("Count(" + std::to_string(n) + ")"); }
    // std::to_string writes six decimals, so 0.5 becomes "0.500000" and the first three characters
    // leave "0.5".
    void Scale(float f) { Note("Scale(" + std::to_string(f).substr(0, 3) + ")"); }
    void Say(std::string text) { Note("Say(" + text + ")"); }
    // Throws before anything is noted, so a failed call shows up in the engine's log and not in
    // calls.
    void Fail() { throw std::runtime_error("no hand"); }
    // Destroys the object this component sits on while its own method is still running, so nothing
    // may touch a member after the removal.
    void Vanish() { Engine::Current().RemoveNow(Owner()); }
    void RemoveVictim() {
        if (victim) Engine::Current().RemoveNow(*victim);
    }

  private:
    // Appends to both lists together, so that times[i] belongs to calls[i]. A test that clears one
    // list and then compares times has to clear the other too.
    void Note(std::string call) {
        calls.push_back(std::move(call));
        times.push_back(host::Time::Now());
    }
};

// Counts the animation-applied steps of its object.
struct PoseWatcher : host::Component {
    HOST_TYPE(PoseWatcher, host::Component)
  public:
    int applied = 0;
    void OnAnimationApplied() override { ++applied; }
};

struct AnimatorTest : ::testing::Test {
    // Registers assets as the content folder gives them: {"Name": {"type": ..., ...}, ...}.
    void Assets(const std::string& json) {
        // The looping tests register the same names again with other data on each pass, so they
        // count on the later asset taking the place of the earlier one.
        const Json assets = Json::parse(json);
        for (const auto& [name, data] : assets.items())
            host::Resources::Add(name, host::Resources::MakeAsset(data, name));
    }

    // "Thrower" with the events' receiver, an animator playing `controller`, and children
    // "Arm" (at z = 3) and "Leg", each watching its animation-applied steps.
    Animator& Make(const std::string& controller) {
        const Json data = Json::parse(R"({"name": "Thrower", "components": [
            {"type": "EventReceiver"},
            {"type": "Animator", "controller": {"asset": ")" +
                                      controller + R"("}}],
            "children": [
              {"name": "Arm", "position": [0, 0, 3], "components": [{"type": "PoseWatcher"}]},
              {"name": "Leg", "components": [{"type": "PoseWatcher"}]}]})");
        // The load context lives only inside this call, so references left open while building
        // must be resolved before it ends.
        engine.Batch([&] {
            host::LoadContext context;
            object = &host::SceneData::BuildObject(data, nullptr, context);
            context.ResolveDeferred();
        });
        // From here on, Events() and Arm() refer to this newest object. A test that builds two
        // must keep its own reference to the first one's receiver.
        return *object->Get<Animator>();
    }

    EventReceiver& Events() const { return *object->Get<EventReceiver>(); }
    host::Transform& Arm() const { return *object->GetTransform().Find("Arm"); }

    // Rounds to whole frames, since 0.25 / 0.05f comes out just under 5 and cutting it off would
    // lose a frame. A time that is no multiple of the step may run over: 1.2 s in steps of a third
    // gives 4 frames, or 1.33 s.
    void Run(double seconds, float dt) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) engine.Frame(dt);
    }

    Engine engine;
    // Not owned: the engine holds the object, and the pointer is of no use once the object has
    // been removed.
    SceneObject* object = nullptr;
};

// The throw's events are written latest first on purpose, so the tests show that they fire by time
// and not by their order in the data. Only "Arm" has a curve, which leaves "Leg" as the child that
// must stay untouched.
constexpr const char* kThrower = R"({
  "ThrowerIdle": {"type": "AnimationClip", "length": 1.0, "loop": true,
                  "events": [{"time": 0, "method": "Idle"}]},
  "ThrowerThrow": {"type": "AnimationClip", "length": 0.6,
                   "events": [{"time": 0.45, "method": "ThrowProjectile"},
                              {"time": 0.25, "method": "SpawnProjectile"}],
                   "curves": [{"path": "Arm", "property": "rotation", "keys": [
                       {"time": 0, "value": [0, 0, 0]}, {"time": 0.45, "value": [-90, 0, 0]},
                       {"time": 0.6, "value": [0, 0, 0]}]}]},
  "Thrower": {"type": "AnimatorController", "defaultState": "Idle",
              "states": [{"name": "Idle", "clip": {"asset": "ThrowerIdle"}},
                         {"name": "Throw", "clip": {"asset": "ThrowerThrow"}}],
              "transitions": [{"from": "Idle", "to": "Throw", "trigger": "Throw", "blend": 0.1},
                              {"from": "Throw", "to": "Idle", "atEnd": true, "blend": 0.1}]}
})";

}  // namespace

// Ties the names used in clip data to the methods. "Nobody", which some clips call, is left out
// here so that those events find no receiver.
HOST_DEFINE_TYPE(EventReceiver, "EventReceiver", [](auto& t) {
    t.Method("SpawnProjectile", &EventReceiver::SpawnProjectile);
    t.Method("ThrowProjectile", &EventReceiver::ThrowProjectile);
    t.Method("Idle", &EventReceiver::Idle);
    t.Method("Swung", &EventReceiver::Swung);
    t.Method("Count", &EventReceiver::Count);
    t.Method("Scale", &EventReceiver::Scale);
    t.Method("Say", &EventReceiver::Say);
    t.Method("Fail", &EventReceiver::Fail);
    t.Method("Vanish", &EventReceiver::Vanish);
    t.Method("RemoveVictim", &EventReceiver::RemoveVictim);
})
HOST_DEFINE_TYPE(PoseWatcher, "PoseWatcher", host::NoFields)

// The throw's events come in order, once each, in the frame in which the clip passes their
// time, whatever the frame rate; then the thrower is idle again.
TEST_F(AnimatorTest, TriggerStartsTheThrowAndItsEventsArriveInOrderAtTheirTimes) {
    // In steps of a third the frames end at 0.333 and 0.667, so ThrowProjectile at 0.45 and the
    // clip's end at 0.6 fall into one frame and still have to come in that order.
    for (const float dt : {1.f / 60.f, 1.f / 10.f, 1.f / 3.f}) {
        SCOPED_TRACE(dt);
        Assets(kThrower);
        Animator& animator = Make("Thrower");
        engine.Frame(dt);
        // The idle clip's event lies at time 0, so the very first frame must already fire it.
        EXPECT_EQ(Events().calls, std::vector<std::string>{"Idle"});
        EXPECT_EQ(animator.CurrentState(), "Idle");

        Events().calls.clear();
        Events().times.clear();
        animator.SetTrigger("Throw");
        const double start = host::Time::Now();
        // Long enough for the throw to end at 0.6 and idle to begin, but short of 1.6, when the
        // looping idle clip would fire its event a second time.
        Run(1.2, dt);

        EXPECT_EQ(Events().calls,
                  (std::vector<std::string>{"SpawnProjectile", "ThrowProjectile", "Idle"}));
        // The last entry is no event of the throw but its length: there the controller returns to
        // idle, whose event at 0 fires in the same frame.
        const float expected[] = {0.25f, 0.45f, 0.6f};
        for (size_t i = 0; i < Events().times.size() && i < 3; ++i) {
            const double at = Events().times[i] - start;
            // An event is noted with the time of the frame that passes it, so it may be up to one
            // frame late but never early. The small slack is for float rounding.
            EXPECT_GE(at, expected[i] - 1e-4) << Events().calls[i];
            EXPECT_LT(at, expected[i] + dt + 1e-4) << Events().calls[i];
        }
        EXPECT_EQ(animator.CurrentState(), "Idle");
        EXPECT_FALSE(animator.IsTriggerSet("Throw"));
        engine.RemoveNow(*object);
    }
}

TEST_F(AnimatorTest, LoopingClipFiresEachEventOncePerPassAlsoInLongFrames) {
    // In 0.9 s the clip of 0.1 s runs nine times. A frame of 0.3 s covers three passes and so has
    // to fire six events in the order 1, 2, 1, 2, 1, 2. The last event due lies at 0.87 and the
    // next at 0.92, so rounding at the end cannot change the count.
    Assets(R"({
      "Spin": {"type": "AnimationClip", "length": 0.1, "loop": true,
               "events": [{"time": 0.02, "method": "Count", "int": 1},
                          {"time": 0.07, "method": "Count", "int": 2}]},
      "Spinner": {"type": "AnimatorController", "states": [{"name": "Spin", "clip": {"asset": "Spin"}}]}
    })");
    for (const float dt : {1.f / 60.f, 0.3f}) {
        SCOPED_TRACE(dt);
        Make("Spinner");
        Run(0.9, dt);
        std::vector<std::string> expected;
        for (int pass = 0; pass < 9; ++pass) {
            expected.push_back("Count(1)");
            expected.push_back("Count(2)");
        }
        EXPECT_EQ(Events().calls, expected);
        engine.RemoveNow(*object);
    }
}

TEST_F(AnimatorTest, EventsPassTheirArgumentToTheMethod) {
    struct Case {
        const char* event;
        const char* call;
    };
    const Case cases[] = {
        {R"({"method": "Swung", "int": 2})", "Swung(2)"},  // an enumeration, by its number
        {R"({"method": "Count", "int": 7})", "Count(7)"},
        {R"({"method": "Scale", "float": 0.5})", "Scale(0.5)"},
        {R"({"method": "Say", "string": "Go!"})", "Say(Go!)"},
        {R"({"method": "Idle", "int": 3})", "Idle"},  // a method without parameters ignores it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Assets(R"({"Once": {"type": "AnimationClip", "length": 1, "events": [)" +
               std::string(c.event) + R"(]},
                  "OnceController": {"type": "AnimatorController",
                                     "states": [{"name": "Once", "clip": {"asset": "Once"}}]}})");
        Make("OnceController");
        // Twice the clip's length, to show that a clip that does not loop fires its event a single
        // time.
        Run(2, 0.1f);
        EXPECT_EQ(Events().calls, std::vector<std::string>{c.call});
        engine.RemoveNow(*object);
    }
}

// A blend mixes the two states' poses, a property that one of them does not animate blending
// with its rest value; the state blended out still fires the events it reaches meanwhile.
TEST_F(AnimatorTest, BlendMixesPosesAndTheLeavingStateStillFiresItsEvents) {
    // Each clip animates a property the other leaves alone: Reach holds the arm's position at 0
    // and Grow its scale at 2. One key is enough to hold a value for the whole clip.
    Assets(R"({
      "Reach": {"type": "AnimationClip", "length": 1,
                "curves": [{"path": "Arm", "property": "position",
                            "keys": [{"time": 0, "value": [0, 0, 0]}]}],
                "events": [{"time": 0.3, "method": "Count", "int": 1},
                           {"time": 0.8, "method": "Count", "int": 2}]},
      "Grow": {"type": "AnimationClip", "length": 1,
               "curves": [{"path": "Arm", "property": "scale",
                           "keys": [{"time": 0, "value": [2, 2, 2]}]}]},
      "ReachGrow": {"type": "AnimatorController",
                    "states": [{"name": "Reach", "clip": {"asset": "Reach"}},
                               {"name": "Grow", "clip": {"asset": "Grow"}}],
                    "transitions": [{"from": "Reach", "to": "Grow", "trigger": "Go", "blend": 0.5}]}
    })");
    Animator& animator = Make("ReachGrow");
    Run(0.1, 0.05f);
    EXPECT_EQ(Arm().LocalPosition(), glm::vec3(0, 0, 0));
    EXPECT_EQ(Arm().LocalScale(), glm::vec3(1));

    animator.SetTrigger("Go");
    // Half of the blend of 0.5 s. Position goes from 0 towards its rest z of 3 and scale from its
    // rest 1 towards 2, so both stand at 1.5. Reach has meanwhile moved on from 0.1 to 0.35 and
    // passed its event at 0.3.
    Run(0.25, 0.05f);
    EXPECT_TRUE(animator.IsBlending());
    EXPECT_EQ(animator.CurrentState(), "Grow");
    EXPECT_NEAR(Arm().LocalPosition().z, 1.5f, 1e-4);  // halfway back to its rest z = 3
    EXPECT_NEAR(Arm().LocalScale().x, 1.5f, 1e-4);

    Run(0.5, 0.05f);
    EXPECT_FALSE(animator.IsBlending());
    EXPECT_EQ(Arm().LocalPosition(), glm::vec3(0, 0, 3));
    EXPECT_EQ(Arm().LocalScale(), glm::vec3(2));
    // 0.3 came during the blend; 0.8 would have come after it.
    EXPECT_EQ(Events().calls, std::vector<std::string>{"Count(1)"});
}

TEST_F(AnimatorTest, CurvesInterpolateAndLoopOrHold) {
    struct Case {
        const char* interpolation;
        bool loop;
        // A fragment that is set in after the first key's "value": it starts with that value,
        // closes the key itself and leaves the last key open for the text that follows.
        const char* keys;
        double at;
        float x;
    };
    // The clips state no length, yet the looping case expects a pass of 1 s, the time of the last
    // key: 1.25 s reads as 0.25. For the smooth case, 3 * 0.25^2 - 2 * 0.25^3 = 0.15625.
    const Case cases[] = {
        {"linear", false, "[0,0,0]}, {\"time\": 1, \"value\": [1,0,0]", 0.5, 0.5f},
        {"linear", false, "[0,0,0]}, {\"time\": 1, \"value\": [1,0,0]", 1.5, 1.f},  // holds
        {"linear", true, "[0,0,0]}, {\"time\": 1, \"value\": [1,0,0]", 1.25, 0.25f},
        // Smooth starts and ends at rest: a smoothstep between two keys.
        {"smooth", false, "[0,0,0]}, {\"time\": 1, \"value\": [1,0,0]", 0.25, 0.15625f},
        // ...and passes through every key.
        {"smooth", false,
         "[0,0,0]}, {\"time\": 0.5, \"value\": [1,0,0]}, {\"time\": 1, \"value\": [0,0,0]", 0.5,
         1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.interpolation) + " " + std::to_string(c.at));
        Assets(std::string(R"({"Move": {"type": "AnimationClip", "loop": )") +
               (c.loop ? "true" : "false") + R"(, "curves": [{"path": "Arm", "interpolation": ")" +
               c.interpolation + R"(", "keys": [{"time": 0, "value": )" + c.keys + R"(}]}]},
               "Mover": {"type": "AnimatorController",
                         "states": [{"name": "Move", "clip": {"asset": "Move"}}]}})");
        Make("Mover");
        Run(c.at, 0.05f);
        EXPECT_NEAR(Arm().LocalPosition().x, c.x, 1e-4);
        engine.RemoveNow(*object);
    }
}

TEST_F(AnimatorTest, RotationsTurnTheShortWayBetweenKeys) {
    struct Case {
        const char* interpolation;
        const char* keys;
        double at;
        float y;
    };
    // Three numbers are Euler angles in degrees and four are a quaternion with w last. (0, 0, 0,
    // -1) is the same rotation as (0, 0, 0, 1), so the key must have its sign turned before it is
    // mixed with its neighbours.
    const Case cases[] = {
        {"linear", R"([{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}])", 0.5,
         45.f},
        // The same rotation written negated is no turn at all.
        {"smooth",
         R"([{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 0, -1]},
             {"time": 2, "value": [0, 0, 0]}])",
         0.5, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interpolation);
        Assets(R"({"Turn": {"type": "AnimationClip", "curves": [{"path": "Arm",
                   "property": "rotation", "interpolation": ")" +
               std::string(c.interpolation) + R"(", "keys": )" + c.keys + R"(}]},
                   "Turner": {"type": "AnimatorController",
                              "states": [{"name": "Turn", "clip": {"asset": "Turn"}}]}})");
        Make("Turner");
        Run(c.at, 0.05f);
        EXPECT_NEAR(Arm().LocalEulerAngles().y, c.y, 1e-2);
        // Mixing w = 1 with w = -1 component by component would pass through zero length halfway,
        // which the angle alone might not show.
        EXPECT_NEAR(glm::length(Arm().LocalRotation()), 1.f, 1e-5);
        engine.RemoveNow(*object);
    }
}

TEST_F(AnimatorTest, TriggersWaitUntilATransitionTakesThemOrTheyAreReset) {
    // Rest has no events, so each "Idle" noted here marks one start of Strike. "Taunt" has to be
    // declared in "triggers" because no transition names it.
    Assets(R"({
      "Rest": {"type": "AnimationClip", "length": 1, "loop": true},
      "Strike": {"type": "AnimationClip", "length": 0.2, "events": [{"time": 0, "method": "Idle"}]},
      "Fighter": {"type": "AnimatorController", "triggers": ["Taunt"],
                  "states": [{"name": "Rest", "clip": {"asset": "Rest"}},
                             {"name": "Strike", "clip": {"asset": "Strike"}}],
                  "transitions": [{"from": "*", "to": "Strike", "trigger": "Strike"},
                                  {"from": "Strike", "to": "Rest", "atEnd": true}]}
    })");
    Animator& animator = Make("Fighter");
    engine.Frame();
    animator.SetTrigger("Strike");
    // Both calls come before the next frame, so the transition must not see the trigger at all.
    animator.ResetTrigger("Strike");
    engine.Frame();
    EXPECT_EQ(animator.CurrentState(), "Rest");

    // Any state: also the state playing, which starts again.
    animator.SetTrigger("Strike");
    engine.Frame();
    EXPECT_EQ(animator.CurrentState(), "Strike");
    EXPECT_FALSE(animator.IsTriggerSet("Strike"));
    // Strike is still playing here. Starting it again fires its event at time 0 once more, which
    // is how the restart shows, as the state's name stays the same.
    animator.SetTrigger("Strike");
    engine.Frame();
    EXPECT_EQ(Events().calls, (std::vector<std::string>{"Idle", "Idle"}));
    Run(0.5, 1.f / 60.f);
    EXPECT_EQ(animator.CurrentState(), "Rest");
    EXPECT_EQ(host::DebugDump::Capture()["services"]["anim"]["animators"][0]["state"], "Rest");

    // A declared trigger that no transition takes stays set; an unknown one is reported.
    animator.SetTrigger("Taunt");
    Run(0.5, 1.f / 60.f);
    EXPECT_TRUE(animator.IsTriggerSet("Taunt"));
    // Opened only now, so that the one warning counted can come from nothing but the unknown
    // trigger.
    host::LogCapture log;
    animator.SetTrigger("Dance");
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 1u);
}

TEST_F(AnimatorTest, AnimationAppliedStepRunsOnObjectsWhosePoseChanged) {
    Assets(kThrower);
    Animator& animator = Make("Thrower");
    auto& arm = *Arm().Owner().Get<PoseWatcher>();
    auto& leg = *object->FindChild("Leg")->Get<PoseWatcher>();
    Run(0.5, 0.05f);
    EXPECT_EQ(arm.applied, 0);  // idle does not move the arm

    animator.SetTrigger("Throw");
    Run(0.5, 0.05f);
    // The throw runs through ten frames here. The bound is kept loose, since what matters is that
    // the step comes again and again while the arm moves.
    EXPECT_GT(arm.applied, 5);
    EXPECT_EQ(leg.applied, 0);

    // The throw ends 0.6 s after its trigger and the blend back takes 0.1 s, so after 1.5 s in all
    // the arm has long come to rest.
    Run(1.0, 0.05f);  // idle again, the arm at rest
    const int settled = arm.applied;
    Run(0.5, 0.05f);
    EXPECT_EQ(arm.applied, settled);
}

TEST_F(AnimatorTest, EnablingStartsTheDefaultStateAfresh) {
    Assets(kThrower);
    Animator& animator = Make("Thrower");
    engine.Frame();
    animator.SetTrigger("Throw");
    // Passes the spawn at 0.25 but not the throw at 0.45, so ThrowProjectile would be noted later
    // if the old state were resumed.
    Run(0.3, 0.05f);
    EXPECT_EQ(animator.CurrentState(), "Throw");

    animator.SetEnabled(false);
    Run(1, 0.05f);  // a disabled animator stands still
    EXPECT_EQ(animator.CurrentState(), "Throw");
    animator.SetEnabled(true);
    // The state is back to the default as soon as the animator is enabled, before a frame has run.
    // The idle event follows in the next frame.
    EXPECT_EQ(animator.CurrentState(), "Idle");
    engine.Frame();
    EXPECT_EQ(Events().calls, (std::vector<std::string>{"Idle", "SpawnProjectile", "Idle"}));
}

TEST_F(AnimatorTest, FailingOrRemovingEventMethodsLeaveTheFrameSound) {
    Assets(R"({
      "Trouble": {"type": "AnimationClip", "length": 1,
                  "events": [{"time": 0.1, "method": "Fail"}, {"time": 0.2, "method": "Idle"},
                             {"time": 0.3, "method": "Vanish"}, {"time": 0.4, "method": "Idle"},
                             {"time": 0.5, "method": "Nobody"}]},
      "Troubled": {"type": "AnimatorController", "states": [{"name": "Trouble", "clip": {"asset": "Trouble"}}]}
    })");
    host::LogCapture log;
    Make("Troubled");
    // A reference that notices the removal is needed, since Vanish destroys the receiver during
    // the test. Events() would go through an object that no longer exists.
    const host::Ref<EventReceiver> receiver(&Events());
    // Stops between the events at 0.2 and 0.3: the failing method has run, the one after it was
    // still called, and the object still exists to be looked at.
    Run(0.25, 0.05f);
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Idle"});
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 0u);  // a method that throws was there
    ASSERT_EQ(log.Texts(host::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts(host::LogLevel::Error)[0].find("EventReceiver.Fail failed"),
              std::string::npos);

    Run(1, 0.5f);  // one frame passes Vanish and the events after it
    EXPECT_FALSE(receiver);
}

// The second animator is removed by the first one's event in the same stage.
TEST_F(AnimatorTest, AnEventMayRemoveAnotherAnimator) {
    Assets(R"({
      "Strike": {"type": "AnimationClip", "length": 1,
                 "events": [{"time": 0.1, "method": "RemoveVictim"}, {"time": 0.1, "method": "Idle"}]},
      "Striker": {"type": "AnimatorController", "states": [{"name": "Strike", "clip": {"asset": "Strike"}}]}
    })");
    Make("Striker");
    // Kept before the second build, after which Events() gives the other receiver.
    EventReceiver& first = Events();
    Make("Striker");
    // Only the first receiver gets a victim. The second plays the same clip, but its RemoveVictim
    // would find an empty reference and do nothing. The "Idle" at the same time as the removal
    // shows that the first animator carries on with its events.
    first.victim = object;
    Run(0.5, 0.05f);
    EXPECT_EQ(first.calls, std::vector<std::string>{"Idle"});
    EXPECT_FALSE(first.victim);
}

TEST_F(AnimatorTest, EventWithoutReceiverIsReportedOnce) {
    Assets(R"({
      "Call": {"type": "AnimationClip", "length": 0.1, "loop": true,
               "events": [{"time": 0.05, "method": "Nobody"}]},
      "Caller": {"type": "AnimatorController", "states": [{"name": "Call", "clip": {"asset": "Call"}}]}
    })");
    host::LogCapture log;
    Make("Caller");
    // The clip passes its event ten times in this second, yet only one warning may be logged.
    Run(1, 0.05f);
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 1u);
}

TEST_F(AnimatorTest, AdvancesOnTheEnginesScaledTimeNotTheTweenClock) {
    Assets(kThrower);
    Animator& animator = Make("Thrower");
    // With the tween clock stopped and engine time doubled, an animator that followed the wrong
    // clock would stand still or fire nothing in time.
    host::Tweens(engine).SetGlobalTimeScale(0.f);
    host::Time::SetTimeScale(2.f);
    engine.Frame();
    animator.SetTrigger("Throw");
    Run(0.15, 1.f / 60.f);  // 0.3 s of scaled time: past the spawn at 0.25
    EXPECT_EQ(Events().calls, (std::vector<std::string>{"Idle", "SpawnProjectile"}));

    // With engine time at zero the throw stays at 0.3 s, so its event at 0.45 must not come
    // however many frames run.
    host::Time::SetTimeScale(0.f);
    Run(1, 1.f / 60.f);
    EXPECT_EQ(Events().calls.size(), 2u);
}
