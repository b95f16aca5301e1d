/*
 * Checks transform hierarchies: world poses composed from local ones, reparenting, sibling order,
 * path lookup and activation, plus the look and Euler rotation helpers. The fixture builds objects
 * in its own engine, and the tests change local or world values and read back the other side. For
 * cached poses, recursive helpers work out the expected result from local values alone, so a stale
 * cache shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "host/core/engine.h"
#include "host/core/transform.h"

using host::Engine;
using host::SceneObject;
using host::Transform;

namespace {

// Compares component by component with a tolerance of 1e-4, so it suits coordinates of ordinary
// size; a failure prints both vectors.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// The engine lives as long as one test, and the references Make returns point into it, so they
// must not outlive the test or the removal of their object.
struct TransformTest : ::testing::Test {
    Engine engine;
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return engine.CreateObject(name, parent).GetTransform();
    }
};

}  // namespace

TEST_F(TransformTest, WorldPoseComposesParentPositionRotationAndScale) {
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("Child", &parent);
    child.SetLocalPosition({0, 0, 1});
    // +Z turned 90 degrees about Y is +X; scaled by 2.
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    child.SetPosition({10, 4, 0});
    // The world offset from the parent is (0, 4, 0); the turn about Y leaves it alone and the
    // scale of 2 halves it.
    ExpectNear(child.LocalPosition(), {0, 2, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsOrDropsTheWorldPose) {
    Transform& a = Make("A");
    a.SetLocalPosition({5, 0, 0});
    Transform& b = Make("B");
    b.SetLocalPosition({0, 3, 0});
    Transform& child = Make("Child", &a);
    child.SetLocalPosition({1, 0, 0});

    child.SetParent(&b, true);
    ExpectNear(child.Position(), {6, 0, 0});
    // Keeping the world pose rewrites the local one: (6, 0, 0) less b's (0, 3, 0).
    ExpectNear(child.LocalPosition(), {6, -3, 0});

    child.SetParent(&a, false);
    ExpectNear(child.LocalPosition(), {6, -3, 0});
    // Here the local position is kept and the world one moves: a's (5, 0, 0) plus (6, -3, 0).
    ExpectNear(child.Position(), {11, -3, 0});

    child.SetParent(nullptr, true);
    EXPECT_EQ(child.Parent(), nullptr);
    ExpectNear(child.Position(), {11, -3, 0});
    EXPECT_EQ(engine.ActiveScene().RootCount(), 3u);
}

namespace {
// The world matrix composed afresh from every ancestor's local one.
glm::mat4 Composed(const Transform& t) {
    return t.Parent() ? Composed(*t.Parent()) * t.LocalMatrix() : t.LocalMatrix();
}
glm::quat ComposedRotation(const Transform& t) {
    return t.Parent() ? ComposedRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}
// Multiplies scales component by component and ignores rotations, which is what LossyScale is held
// to even where a turned child sits under an uneven scale.
glm::vec3 ComposedScale(const Transform& t) {
    return t.Parent() ? ComposedScale(*t.Parent()) * t.LocalScale() : t.LocalScale();
}
}  // namespace

TEST_F(TransformTest, CachedWorldPosesFollowEveryChangeAboveThem) {
    Transform& a = Make("A");
    Transform& b = Make("B", &a);
    Transform& c = Make("C", &b);
    Transform& d = Make("D", &c);
    Transform& e = Make("E", &a);
    b.SetLocalPosition({0, 1, 0});
    c.SetLocalPosition({0, 0, 2});
    d.SetLocalPosition({3, 0, 0});
    // Every pose is read after each change, so that each change meets a filled cache.
    const auto expectCurrent = [&](const char* change) {
        for (const Transform* t : {&a, &b, &c, &d, &e}) {
            SCOPED_TRACE(std::string(change) + ": " + t->Owner().Name());
            const glm::mat4 expected = Composed(*t);
            ExpectNear(t->Position(), glm::vec3(expected[3]));
            // The expected direction comes from the quaternions, not from the matrix, whose axes
            // are stretched and skewed once b has an uneven scale.
            ExpectNear(t->Forward(), ComposedRotation(*t) * glm::vec3(0, 0, 1));
            ExpectNear(t->TransformPoint({1, 1, 1}), glm::vec3(expected * glm::vec4(1, 1, 1, 1)));
            // A point goes out through the composed matrix and must come back as (1, 2, 3), which
            // needs every scale on the way to be nonzero.
            ExpectNear(t->InverseTransformPoint(glm::vec3(expected * glm::vec4(1, 2, 3, 1))),
                       {1, 2, 3});
            ExpectNear(t->LossyScale(), ComposedScale(*t));
        }
    };
    expectCurrent("made");
    a.SetLocalPosition({5, 0, 0});
    expectCurrent("root moved");
    b.SetLocalEulerAngles({0, 90, 0});
    expectCurrent("middle turned");
    b.SetLocalScale({2, 1, 3});
    expectCurrent("middle scaled");
    c.SetPosition({1, 2, 3});
    expectCurrent("world position set");
    c.SetRotation(host::EulerRotation({30, 0, 0}));
    expectCurrent("world rotation set");
    // The local pose stays and the parent changes, so c and d below it must both drop what they
    // cached under b.
    c.SetParent(&e, false);
    expectCurrent("moved to a sibling");
    // Shows that c and d now hang on e's changes; a link left on b alone would miss this move.
    e.SetLocalPosition({0, -4, 0});
    expectCurrent("sibling moved");
    c.SetParent(&b, true);
    expectCurrent("moved back, pose kept");
    c.SetParent(nullptr, false);
    expectCurrent("moved to the roots");
    c.SetLocalEulerAngles({0, 0, 45});
    expectCurrent("new root turned");
}

TEST_F(TransformTest, ChildrenLeftBehindByARemovalStillFollowTheirParent) {
    // Removed in turn: the second made, the last made and the first made, so that a child
    // leaves from the middle, from either end and finally from a parent with one child.
    Transform& parent = Make("Parent");
    std::vector<Transform*> children;
    for (const char* name : {"A", "B", "C", "D"}) {
        children.push_back(&Make(name, &parent));
        children.back()->SetLocalPosition({0, 1, 0});
        Make("Grandchild", children.back()).SetLocalPosition({0, 0, 1});
    }
    float x = 0.f;
    for (const size_t removed : {1u, 3u, 0u}) {
        engine.RemoveNow(children[removed]->Owner());
        // The transform went with its object, so the slot is cleared and the loops below skip it.
        children[removed] = nullptr;
        // Reads the grandchildren before the parent moves, so the move that follows meets poses
        // already read at the old x.
        for (const Transform* child : children) {
            if (child) ExpectNear(child->Child(0).Position(), {x, 1, 1});
        }
        x += 2.f;
        parent.SetLocalPosition({x, 0, 0});
        for (const Transform* child : children) {
            if (!child) continue;
            SCOPED_TRACE(child->Owner().Name());
            ExpectNear(child->Position(), {x, 1, 0});
            ExpectNear(child->Child(0).Position(), {x, 1, 1});
        }
    }
}

TEST_F(TransformTest, ReparentingUnderOwnDescendantIsRefused) {
    Transform& a = Make("A");
    Transform& b = Make("B", &a);
    // The call leaves both links as they were. A cycle would give walks up the parents, such as
    // Composed, no end.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

TEST_F(TransformTest, SiblingOrderAndPathLookup) {
    Transform& root = Make("Root");
    Transform& a = Make("A", &root);
    Transform& b = Make("B", &root);
    Transform& c = Make("C", &root);
    Transform& deep = Make("Deep", &b);
    EXPECT_EQ(c.SiblingIndex(), 2u);
    a.SetAsLastSibling();
    EXPECT_EQ(root.Child(0).Owner().Name(), "B");
    EXPECT_EQ(root.Child(2).Owner().Name(), "A");
    // The order goes from B, C, A to C, B, A.
    c.SetSiblingIndex(0);
    EXPECT_EQ(root.Child(0).Owner().Name(), "C");
    EXPECT_EQ(root.Find("B/Deep"), &deep);
    EXPECT_EQ(root.Find("B"), &b);
    // A path starts at the direct children, so a deeper object is not found by its bare name.
    EXPECT_EQ(root.Find("Deep"), nullptr);
    EXPECT_EQ(root.Find("B/Nope"), nullptr);
    EXPECT_EQ(deep.Owner().Path(), "Root/B/Deep");
    EXPECT_EQ(engine.ActiveScene().Find("Root/B/Deep"), &deep.Owner());
}

TEST_F(TransformTest, ActivationFollowsTheNewParent) {
    SceneObject& off = engine.CreateObject("Off");
    off.SetActive(false);
    SceneObject& o = engine.CreateObject("O");
    o.GetTransform().SetParent(&off.GetTransform());
    EXPECT_FALSE(o.ActiveInHierarchy());
    // Only the parent was switched off, so o is active again once it leaves.
    o.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(o.ActiveInHierarchy());
}

TEST(LookRotation, TurnsForwardOntoTheDirection) {
    const glm::vec3 direction = glm::normalize(glm::vec3(1, 1, 0));
    const glm::quat q = host::LookRotation(direction);
    ExpectNear(q * glm::vec3(0, 0, 1), direction);
    // Up stays in the plane of forward and world up.
    EXPECT_NEAR(glm::dot(q * glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)), 0.f, 1e-5f);
    // Forward is now parallel to world up, which no longer settles the roll, so only the forward
    // direction is checked.
    const glm::quat straightUp = host::LookRotation({0, 1, 0});
    ExpectNear(straightUp * glm::vec3(0, 0, 1), {0, 1, 0});
}

TEST(EulerRotation, RoundTripsThroughTheTransform) {
    Engine engine;
    Transform& t = engine.CreateObject("T").GetTransform();
    // The angles themselves are compared, not the rotations: 270 has to come back as 270, not as
    // the equivalent -90.
    for (const glm::vec3 degrees :
         {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(80, 0, 5)}) {
        t.SetLocalEulerAngles(degrees);
        ExpectNear(t.LocalEulerAngles(), degrees);
    }
}
