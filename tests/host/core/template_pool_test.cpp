#include "host/core/template_pool.h"

#include <gtest/gtest.h>

#include <memory>

#include "host/core/engine.h"
#include "host/core/template.h"
#include "host/core/transform.h"
#include "tests/support/step_log.h"

using host::Engine;
using host::SceneObject;
using testing_support::Probe;
using testing_support::Steps;
using Strings = std::vector<std::string>;

namespace {

class TemplatePoolTest : public ::testing::Test {
  protected:
    TemplatePoolTest() { Steps().clear(); }
    Strings Take() { return std::exchange(Steps(), {}); }

    Engine engine;
    int built = 0;
    // A root with a child, posed by the template.
    host::Template<Probe> shot{[this](host::Transform* parent) -> SceneObject& {
        ++built;
        SceneObject& root = Engine::Current().CreateObject("Shot", parent);
        root.GetTransform().SetLocalPosition({1, 2, 3});
        root.Add<Probe>();
        Engine::Current().CreateObject("Trail", &root.GetTransform()).Add<Probe>();
        return root;
    }};
    SceneObject& hand = engine.CreateObject("Hand");
};

TEST_F(TemplatePoolTest, ParkedCopiesComeBackWithTheirEnableStepsAndTheTemplatePose) {
    host::TemplatePool<Probe> pool;
    Probe* first = pool.Take(shot, &hand.GetTransform());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Take(), (Strings{"Shot.create", "Shot.enable", "Trail.create", "Trail.enable"}));
    first->GetTransform().SetLocalPosition({9, 9, 9});

    // Parked where a removal asked for in the same frame happens: in the order asked.
    SceneObject& other = engine.CreateObject("Other");
    other.Add<Probe>();
    Take();
    pool.Park(*first);
    engine.Remove(other);
    EXPECT_TRUE(first->Owner().ActiveInHierarchy());  // not before the end of the frame
    engine.Frame();
    EXPECT_EQ(Take(), (Strings{"Shot.start", "Trail.start", "Other.start", "Shot.update",
                               "Trail.update", "Other.update", "Shot.disable", "Trail.disable",
                               "Other.disable", "Other.remove"}));
    EXPECT_FALSE(first->Owner().ActiveInHierarchy());
    EXPECT_EQ(pool.ParkedCount(), 1u);

    // Taken again: prepared while parked, then enabled where it arrives, posed as built; not
    // created or started a second time.
    bool prepared = false;
    Probe* again = pool.Take(
        shot, &hand.GetTransform(), [](Probe&) { return true; },
        [&](Probe& parked) {
            EXPECT_FALSE(parked.Owner().ActiveInHierarchy());
            prepared = true;
        });
    EXPECT_EQ(again, first);
    EXPECT_TRUE(prepared);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(Take(), (Strings{"Shot.enable", "Trail.enable"}));
    EXPECT_EQ(again->GetTransform().Parent(), &hand.GetTransform());
    EXPECT_EQ(again->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    engine.Frame();
    EXPECT_EQ(Take(), (Strings{"Shot.update", "Trail.update"}));
}

TEST_F(TemplatePoolTest, CopiesNotReadyOrGoneAreNotHandedOut) {
    auto pool = std::make_unique<host::TemplatePool<Probe>>();
    host::Ref<Probe> first(pool->Take(shot, nullptr));
    pool->Park(*first);
    engine.Frame();
    // Refused by `ready`: a new copy instead.
    Probe* second = pool->Take(
        shot, nullptr, [](Probe&) { return false; }, [](Probe&) {});
    EXPECT_NE(second, first.Get());
    EXPECT_EQ(built, 2);

    // A copy the pool did not make is removed; so is one whose pool is gone by the end of
    // the frame.
    host::Ref<Probe> stranger(host::Instantiate(shot));
    pool->Park(*stranger);
    host::Ref<Probe> orphan(second);
    pool->Park(*second);
    pool.reset();
    engine.Frame();
    EXPECT_FALSE(stranger);
    EXPECT_FALSE(orphan);

    // A scene load takes the parked ones with everything else.
    host::TemplatePool<Probe> fresh;
    host::Ref<Probe> loaded(fresh.Take(shot, nullptr));
    fresh.Park(*loaded);
    engine.Frame();
    engine.LoadScene("Next", [] {});
    EXPECT_FALSE(loaded);
    EXPECT_EQ(fresh.ParkedCount(), 0u);
    EXPECT_NE(fresh.Take(shot, nullptr), nullptr);
}

// Copies come back the last parked first, each recipe from its own, however many went while
// out; the summary's figures leave the parked ones out.
TEST_F(TemplatePoolTest, ParkedCopiesComeBackLastParkedFirst) {
    host::TemplatePool<Probe> pool;
    std::vector<Probe*> out;
    for (int i = 0; i < 40; ++i) {
        out.push_back(pool.Take(shot, nullptr));
        out.back()->tag = std::to_string(i);
    }
    host::Template<Probe> other{[](host::Transform* parent) -> SceneObject& {
        SceneObject& root = Engine::Current().CreateObject("Other", parent);
        root.Add<Probe>().tag = "other";
        return root;
    }};
    pool.Park(*pool.Take(other, nullptr));
    for (int i = 0; i < 20; ++i) engine.Remove(out[static_cast<size_t>(i)]->Owner());
    for (int i = 39; i >= 20; --i) pool.Park(*out[static_cast<size_t>(i)]);
    engine.Frame();
    EXPECT_EQ(pool.ParkedCount(), 21u);
    // The holder, 20 copies of two objects and one of one.
    EXPECT_EQ(host::PoolHolder::ParkedObjectCount(engine), 42u);

    Strings tags;
    for (int i = 0; i < 30; ++i) tags.push_back(pool.Take(shot, nullptr)->tag);
    Strings expected;
    for (int i = 20; i < 40; ++i) expected.push_back(std::to_string(i));
    expected.resize(30);  // then new copies
    EXPECT_EQ(tags, expected);
    EXPECT_EQ(built, 50);
    EXPECT_EQ(pool.ParkedCount(), 1u);
    EXPECT_EQ(pool.Take(other, nullptr)->tag, "other");
}

}  // namespace

// Parked in place, a copy only goes inactive: no move in the hierarchy, no new sibling order;
// it comes back where it waited, or moves when asked for under another parent.
TEST_F(TemplatePoolTest, CopiesParkedInPlaceStayWhereTheyWere) {
    host::TemplatePool<Probe> pool(host::ParkPlace::InPlace);
    host::Transform& layer = hand.GetTransform();
    std::vector<Probe*> out;
    for (int i = 0; i < 3; ++i) out.push_back(pool.Take(shot, &layer));
    out[1]->GetTransform().SetLocalPosition({9, 9, 9});
    pool.Park(*out[1]);
    engine.Frame();
    Take();
    const uint64_t version = engine.HierarchyVersion();

    EXPECT_FALSE(out[1]->Owner().ActiveSelf());
    EXPECT_EQ(out[1]->GetTransform().Parent(), &layer);
    EXPECT_EQ(out[1]->GetTransform().SiblingIndex(), 1u);
    // The (empty) holder, and the parked copy's two objects.
    EXPECT_EQ(host::PoolHolder::ParkedObjectCount(engine), 3u);

    Probe* again = pool.Take(shot, &layer);
    EXPECT_EQ(again, out[1]);
    EXPECT_EQ(Take(), (Strings{"Shot.enable", "Trail.enable"}));
    EXPECT_TRUE(again->Owner().ActiveInHierarchy());
    EXPECT_EQ(again->GetTransform().SiblingIndex(), 1u);
    EXPECT_EQ(again->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(engine.HierarchyVersion(), version);
    EXPECT_EQ(host::PoolHolder::ParkedObjectCount(engine), 1u);

    // Asked for elsewhere, it moves there; one whose parent went while parked is forgotten.
    pool.Park(*again);
    engine.Frame();
    SceneObject& elsewhere = engine.CreateObject("Elsewhere");
    EXPECT_EQ(pool.Take(shot, &elsewhere.GetTransform()), again);
    EXPECT_EQ(again->GetTransform().Parent(), &elsewhere.GetTransform());
    EXPECT_TRUE(again->Owner().ActiveInHierarchy());
    pool.Park(*out[0]);
    engine.Frame();
    engine.RemoveNow(hand);
    EXPECT_EQ(pool.ParkedCount(), 0u);
    EXPECT_EQ(built, 3);
    EXPECT_NE(pool.Take(shot, nullptr), nullptr);
    EXPECT_EQ(built, 4);
}
