/*
 * Pins down the order in which the engine calls component steps. Probes append entries such as
 * "A.create" to one shared log, and each test compares the entries gathered since it last emptied
 * that log. Outside a batch or scene load, adding to an active object runs create and enable at
 * once; start and update wait for Frame. The tests then vary this with inactive objects, nested
 * activation, removal, scene loads and steps that throw. Execution order and creation order both
 * show in the expected lists, so reordering a test's setup can change them.
 */
#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/template.h"
#include "host/core/transform.h"
#include "tests/support/step_log.h"

using host::Engine;
using host::SceneObject;
using testing_support::EarlyProbe;
using testing_support::Probe;
using testing_support::Steps;
using Strings = std::vector<std::string>;

namespace {

class LifecycleTest : public ::testing::Test {
  protected:
    // The step log is shared by all tests, so entries left by an earlier one have to go first.
    LifecycleTest() { Steps().clear(); }
    // Returns the log and leaves it empty, so each expectation covers only the steps since the
    // previous call.
    Strings Take() { return std::exchange(Steps(), {}); }
    Engine engine;
};

// Makes a child object with a Probe in its creation step.
class Spawner : public Probe {
    HOST_TYPE(Spawner, Probe)
  public:
    void OnCreate() override {
        Probe::OnCreate();
        // This runs while the spawner's own creation step is still open, so the child's create and
        // enable are logged before the spawner's enable.
        Engine::Current().CreateObject("Spawned", &GetTransform()).Add<Probe>();
    }
};

// Removes itself, deferred or at once, in its first per-frame step.
class SelfRemover : public Probe {
    HOST_TYPE(SelfRemover, Probe)
  public:
    bool now = false;
    void OnUpdate() override {
        Probe::OnUpdate();
        if (now) {
            // The disable and remove steps run inside this call, whereas Remove below leaves them
            // for the end of the frame.
            Engine::Current().RemoveNow(*this);
        } else {
            Engine::Current().Remove(*this);
        }
    }
};

// Activates a chain of inactive objects from inside creation steps, several deep.
class ChainActivator : public Probe {
    HOST_TYPE(ChainActivator, Probe)
  public:
    // An empty reference ends the chain.
    host::Ref<SceneObject> next;
    void OnCreate() override {
        Probe::OnCreate();
        if (next) next->SetActive(true);
    }
};

// Fails in its creation and per-frame steps.
class Faulty : public Probe {
    HOST_TYPE(Faulty, Probe)
  public:
    void OnCreate() override {
        // Recorded before the throw, so the log shows that the step was entered although it
        // failed.
        Probe::OnCreate();
        throw std::runtime_error("no data");
    }
    void OnUpdate() override {
        Probe::OnUpdate();
        throw std::runtime_error("broken");
    }
};

// Records its late steps too.
class LateProbe : public Probe {
    HOST_TYPE(LateProbe, Probe)
  public:
    void OnLateUpdate() override { Record("late"); }
};

// Declared without type information of its own: the engine cannot know which steps it
// overrides from its type's, so it must call them all.
class UndeclaredProbe : public Probe {
  public:
    void OnLateUpdate() override { Record("late"); }
    void OnFixedUpdate() override { Record("fixed"); }
};

}  // namespace

HOST_DEFINE_TYPE(LateProbe, "LateProbe", host::NoFields)
HOST_DEFINE_TYPE(Faulty, "Faulty", host::NoFields)
HOST_DEFINE_TYPE(ChainActivator, "ChainActivator", host::NoFields)
HOST_DEFINE_TYPE(Spawner, "Spawner", host::NoFields)
HOST_DEFINE_TYPE(SelfRemover, "SelfRemover", host::NoFields)

TEST_F(LifecycleTest, SceneLoadRunsEveryCreationStepInExecutionOrderBeforeAnyStart) {
    // The creation steps wait until the build function returns and then run by execution order,
    // which puts B first although it was made last. Hidden stays silent because its object is
    // inactive.
    engine.LoadScene("Test", [&] {
        engine.CreateObject("A").Add<Probe>();
        SceneObject& hidden = engine.CreateObject("Hidden");
        hidden.SetActive(false);
        hidden.Add<Probe>();
        engine.CreateObject("B").Add<EarlyProbe>();
    });
    EXPECT_EQ(Take(), (Strings{"B.create", "B.enable", "A.create", "A.enable"}));
    engine.Frame();
    EXPECT_EQ(Take(), (Strings{"B.start", "A.start", "B.update", "A.update"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivationAndEnabledOnEachReactivation) {
    SceneObject& parent = engine.CreateObject("P");
    parent.SetActive(false);
    SceneObject& child = engine.CreateObject("C", &parent.GetTransform());
    child.Add<Probe>();
    // C is active itself, but its inactive parent holds back even the creation step.
    engine.Frame();
    EXPECT_TRUE(Take().empty());

    parent.SetActive(true);
    EXPECT_EQ(Take(), (Strings{"C.create", "C.enable"}));
    engine.Frame();
    EXPECT_EQ(Take(), (Strings{"C.start", "C.update"}));

    parent.SetActive(false);
    EXPECT_EQ(Take(), (Strings{"C.disable"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    engine.Frame();
    EXPECT_TRUE(Take().empty());

    // Create and start happen once in a component's life, so a second activation brings only
    // enable, then update in the frame.
    parent.SetActive(true);
    engine.Frame();
    EXPECT_EQ(Take(), (Strings{"C.enable", "C.update"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledAndStartsWhenFirstEnabled) {
    SceneObject& o = engine.CreateObject("A");
    // The batch holds back the creation steps until the lambda ends. Without it Add would enable
    // the probe before SetEnabled(false) could run.
    engine.Batch([&] { o.Add<Probe>().SetEnabled(false); });
    EXPECT_EQ(Take(), (Strings{"A.create"}));
    engine.Frame();
    EXPECT_TRUE(Take().empty());
    o.Get<Probe>()->SetEnabled(true);
    engine.Frame();
    EXPECT_EQ(Take(), (Strings{"A.enable", "A.start", "A.update"}));
}

TEST_F(LifecycleTest, ComponentAddedInCreationStepIsCreatedAtOnceAndStartsNextFrame) {
    engine.LoadScene("Test", [&] { engine.CreateObject("A").Add<Spawner>(); });
    EXPECT_EQ(Take(), (Strings{"A.create", "Spawned.create", "Spawned.enable", "A.enable"}));
    engine.Frame();
    // Spawned went live first, inside A's creation step.
    EXPECT_EQ(Take(), (Strings{"Spawned.start", "A.start", "Spawned.update", "A.update"}));
}

TEST_F(LifecycleTest, ActivationsNestedInsideCreationStepsRunInFull) {
    host::Ref<SceneObject> next;
    // Built from the end of the chain: D has no next, C points to D and B to C. After the loop
    // next refers to B.
    for (const char* name : {"D", "C", "B"}) {
        SceneObject& o = engine.CreateObject(name);
        o.SetActive(false);
        o.Add<ChainActivator>().next = next;
        // A second component on each object shows that the rest of an object's steps still run
        // after a nested activation returns.
        o.Add<Probe>().tag = std::string(name) + "2";
        next = &o;
    }
    Take();
    // B's creation step activates C, whose creation step activates D. D has nothing to activate,
    // so D and D2 finish first; then C goes on with enable and C2, and last B with enable and B2.
    next->SetActive(true);
    EXPECT_EQ(Take(), (Strings{"B.create", "C.create", "D.create", "D.enable", "D2.create",
                               "D2.enable", "C.enable", "C2.create", "C2.enable", "B.enable",
                               "B2.create", "B2.enable"}));
}

TEST_F(LifecycleTest, AStepThatThrowsIsLoggedAndTheFrameGoesOn) {
    host::LogCapture log;
    engine.CreateObject("Bad").Add<Faulty>();
    engine.CreateObject("Good").Add<Probe>();
    // A failed creation step does not take the component out: Faulty is still enabled, started and
    // updated. Two frames therefore give one creation error and two update errors.
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(Take(),
              (Strings{"Bad.create", "Bad.enable", "Good.create", "Good.enable", "Bad.start",
                       "Good.start", "Bad.update", "Good.update", "Bad.update", "Good.update"}));
    EXPECT_EQ(log.Texts(host::LogLevel::Error),
              (Strings{"Faulty.OnCreate failed: no data", "Faulty.OnUpdate failed: broken",
                       "Faulty.OnUpdate failed: broken"}));
}

TEST_F(LifecycleTest, DeferredRemovalInUpdateEndsTheFrameThenRefReadsNull) {
    SceneObject& o = engine.CreateObject("A");
    auto& remover = o.Add<SelfRemover>();
    o.Add<Probe>().tag = "Other";
    host::Ref<SelfRemover> ref(remover);
    Take();
    // The removal asked for in A.update waits until the other updates are done, so Other.update
    // comes before A.disable and A.remove.
    engine.Frame();
    EXPECT_EQ(Take(), (Strings{"A.start", "Other.start", "A.update", "Other.update", "A.disable",
                               "A.remove"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.ComponentCount(), 2u);  // the transform and Other
    engine.Frame();
    EXPECT_EQ(Take(), (Strings{"Other.update"}));
}

TEST_F(LifecycleTest, RemoveNowInUpdateLeavesTheRestOfTheFrameIntact) {
    SceneObject& o = engine.CreateObject("A");
    o.Add<SelfRemover>().now = true;
    o.Add<Probe>().tag = "Other";
    Take();
    engine.Frame();
    // Here the disable and remove steps come straight after A.update, and Other still gets its
    // update in the same frame.
    EXPECT_EQ(Take(), (Strings{"A.start", "Other.start", "A.update", "A.disable", "A.remove",
                               "Other.update"}));
}

TEST_F(LifecycleTest, RefReadsPresentUntilTheEndOfTheFrameOfRemoval) {
    SceneObject& o = engine.CreateObject("A");
    SceneObject& child = engine.CreateObject("Child", &o.GetTransform());
    host::Ref<SceneObject> object(o);
    host::Ref<SceneObject> childRef(child);
    host::Ref<host::Transform> transform(o.GetTransform());
    // Called between frames, this still only marks the object: the references read present until
    // the next frame ends. The child and the transform go with it.
    engine.Remove(o);
    EXPECT_TRUE(object);
    EXPECT_TRUE(childRef);
    engine.Frame();
    EXPECT_FALSE(object);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(transform);
    EXPECT_TRUE(object == nullptr);
    EXPECT_EQ(engine.ActiveScene().RootCount(), 0u);
}

TEST_F(LifecycleTest, RemovingAnObjectDisablesThenRemovesEveryComponentOfTheTree) {
    SceneObject& o = engine.CreateObject("A");
    o.Add<Probe>();
    engine.CreateObject("B", &o.GetTransform()).Add<Probe>();
    SceneObject& never = engine.CreateObject("Never", &o.GetTransform());
    never.SetActive(false);
    // Its object is inactive, so this probe never gets its creation step and therefore no disable
    // or remove step either.
    never.Add<Probe>();
    Take();
    // The whole tree is disabled before the first remove step runs.
    engine.RemoveNow(o);
    EXPECT_EQ(Take(), (Strings{"A.disable", "B.disable", "A.remove", "B.remove"}));
}

TEST_F(LifecycleTest, KeptObjectsSurviveTheNextSceneLoad) {
    engine.LoadScene("One", [&] {
        engine.CreateObject("Gone").Add<Probe>();
        engine.KeepAcrossSceneLoads(engine.CreateObject("Kept"));
    });
    host::Ref<SceneObject> kept(engine.KeptScene().Find("Kept"));
    engine.Frame();
    Take();
    // Between frames a load takes effect at once, so the steps of Gone are logged without another
    // Frame.
    engine.LoadScene("Two", [&] { engine.CreateObject("New"); });
    EXPECT_EQ(Take(), (Strings{"Gone.disable", "Gone.remove"}));
    EXPECT_TRUE(kept);
    EXPECT_EQ(engine.ActiveScene().Name(), "Two");
    EXPECT_NE(engine.ActiveScene().Find("New"), nullptr);
    EXPECT_EQ(engine.ActiveScene().Find("Gone"), nullptr);
}

TEST_F(LifecycleTest, SceneLoadAskedForDuringAFrameHappensAtItsEnd) {
    SceneObject& o = engine.CreateObject("Old");
    o.Add<Probe>();
    engine.Frame();
    struct Loader : host::Component {
        // Reports the base component's type, so this local struct needs no type definition of its
        // own.
        const host::TypeInfo& Type() const override { return host::Component::StaticType(); }
        void OnUpdate() override {
            Engine::Current().LoadScene("Next",
                                        [] { Engine::Current().CreateObject("New").Add<Probe>(); });
        }
    };
    o.Add<Loader>();
    Take();
    // The first frame updates Old and swaps the scenes at its end, which already creates and
    // enables New. The second starts and updates New. Loader went away with Old, so no further
    // load is asked for.
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(Take(), (Strings{"Old.update", "Old.disable", "Old.remove", "New.create",
                               "New.enable", "New.start", "New.update"}));
}

TEST_F(LifecycleTest, FindLooksAtActiveObjectsUnlessAskedForInactiveOnes) {
    engine.CreateObject("A").Add<Probe>();
    SceneObject& b = engine.CreateObject("B");
    b.Add<Probe>();
    b.SetActive(false);
    engine.KeepAcrossSceneLoads(engine.CreateObject("K"));
    engine.KeptScene().Find("K")->Add<Probe>();
    EXPECT_EQ(engine.FindFirst<Probe>()->Owner().Name(), "A");
    // A and the kept K are found; B is inactive and counts only when inactive objects are asked
    // for, which makes 3.
    EXPECT_EQ(engine.FindAll<Probe>().size(), 2u);
    EXPECT_EQ(engine.FindAll<Probe>(true).size(), 3u);
}

TEST_F(LifecycleTest, LookupsOnSelfParentsAndChildren) {
    SceneObject& root = engine.CreateObject("Root");
    SceneObject& a = engine.CreateObject("A", &root.GetTransform());
    SceneObject& a1 = engine.CreateObject("A1", &a.GetTransform());
    SceneObject& b = engine.CreateObject("B", &root.GetTransform());
    Probe& onRoot = root.Add<Probe>();
    Probe& onA1 = a1.Add<Probe>();
    Probe& onB = b.Add<Probe>();
    // The search begins at the object itself. A1 has its own probe, while A has none and so gets
    // the root's.
    EXPECT_EQ(a1.GetInParent<Probe>(), &onA1);
    EXPECT_EQ(a.GetInParent<Probe>(), &onRoot);
    EXPECT_EQ(a.GetInChildren<Probe>(), &onA1);
    EXPECT_EQ(root.GetInChildren<Probe>(), &onRoot);
    engine.RemoveNow(onRoot);
    EXPECT_EQ(root.GetInChildren<Probe>(), &onA1);  // depth first: A's subtree before B
    a.SetActive(false);
    // With A inactive its whole subtree is passed over and B's probe is next; asking for inactive
    // objects brings A1's back.
    EXPECT_EQ(root.GetInChildren<Probe>(), &onB);
    EXPECT_EQ(root.GetInChildren<Probe>(true), &onA1);
}

TEST_F(LifecycleTest, RemoveNowInsideABatchSkipsWhatWasRemovedBeforeTheCreationSteps) {
    engine.Batch([&] {
        SceneObject& gone = engine.CreateObject("Gone");
        gone.Add<Probe>();
        SceneObject& a = engine.CreateObject("A");
        Probe& removed = a.Add<Probe>();
        a.Add<EarlyProbe>().tag = "A2";
        engine.CreateObject("B").Add<Probe>();
        // Neither probe has had its creation step yet, so removing them logs nothing at all. A
        // itself stays, with its second probe.
        engine.RemoveNow(gone);
        engine.RemoveNow(removed);
    });
    EXPECT_EQ(Take(), (Strings{"A2.create", "A2.enable", "B.create", "B.enable"}));
}

TEST_F(LifecycleTest, ABuildThatThrowsIsLoggedAndUnwindsItsBatch) {
    host::LogCapture log;
    const host::Template<Probe> broken(
        [&](host::Transform* parent) -> SceneObject& {
            engine.CreateObject("Half", parent).Add<Probe>();
            throw std::runtime_error("no such mesh");
        },
        "Broken");
    // The template fails inside an outer batch. Only its own part may be unwound: Half has to wait
    // for the outer batch to end, and Outer must still be built.
    engine.Batch([&] {
        EXPECT_EQ(host::Instantiate(broken), nullptr);
        engine.CreateObject("Outer").Add<Probe>();
    });
    EXPECT_EQ(log.Texts(host::LogLevel::Error), (Strings{"Template Broken failed: no such mesh"}));
    // What was built before the throw is created with the outer batch; later objects are
    // created as they are made.
    EXPECT_EQ(Take(), (Strings{"Half.create", "Half.enable", "Outer.create", "Outer.enable"}));
    // Shows that no batch is left open: one that was would hold back these steps.
    engine.CreateObject("Later").Add<Probe>();
    EXPECT_EQ(Take(), (Strings{"Later.create", "Later.enable"}));

    // A failing build does not bring the old scene back. Its objects are removed, the newest
    // first, and what was built before the throw stays and gets its creation steps.
    engine.LoadScene("Bad", [&] {
        engine.CreateObject("Loaded").Add<Probe>();
        throw std::runtime_error("truncated");
    });
    EXPECT_EQ(log.Texts(host::LogLevel::Error).back(), "Scene Bad failed: truncated");
    engine.CreateObject("AfterLoad").Add<Probe>();
    EXPECT_EQ(Take(), (Strings{"Later.disable", "Later.remove", "Outer.disable", "Outer.remove",
                               "Half.disable", "Half.remove", "Loaded.create", "Loaded.enable",
                               "AfterLoad.create", "AfterLoad.enable"}));
}

TEST_F(LifecycleTest, PerFrameStepsReachEveryComponentThatOverridesThemInExecutionOrder) {
    engine.CreateObject("A").Add<Probe>();
    engine.CreateObject("B").Add<UndeclaredProbe>();
    engine.CreateObject("C").Add<LateProbe>();
    engine.CreateObject("D").Add<EarlyProbe>();
    // Uses up the start steps, which the next line drops. The frame after it then shows one fixed
    // step, the updates with the early probe first, and the late steps.
    engine.Frame(host::FrameTime::kFixedDeltaTime);
    Take();
    engine.Frame(host::FrameTime::kFixedDeltaTime);
    EXPECT_EQ(Take(), (Strings{"B.fixed", "D.update", "A.update", "B.update", "C.update", "B.late",
                               "C.late"}));
}
