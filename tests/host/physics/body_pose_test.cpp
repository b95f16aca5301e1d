// How bodies and their scene objects keep each other's pose, and how the shape of a body
// follows the colliders that come and go under it.
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "host/core/fields.h"
#include "host/physics/physics.h"
#include "tests/host/physics/physics_scene.h"

using host::RigidBody;
using host::SceneObject;
using host::Transform;
using physics_testing::ExpectNear;
using physics_testing::kStep;
using physics_testing::MakeFloor;
using physics_testing::MakeObject;
using physics_testing::Steps;

namespace {

// Swings its object every frame, the way an animated hand moves.
class Swinging : public host::Component {
    HOST_TYPE(Swinging, host::Component)
  public:
    void OnUpdate() override {
        Transform& t = GetTransform();
        t.SetLocalPosition(t.LocalPosition() + glm::vec3(0.3f, 0.1f, 0.f));
        t.SetLocalRotation(glm::angleAxis(0.2f, glm::vec3(0, 1, 0)) * t.LocalRotation());
    }
};
HOST_DEFINE_TYPE(Swinging, "Swinging", host::NoFields)

struct BodyPoseTest : ::testing::Test {
    host::Engine engine;
};

}  // namespace

TEST_F(BodyPoseTest, ABodyAddedUnderAMovingParentFliesFromItsWorldPose) {
    SceneObject& hand = MakeObject(engine, "Hand", {5, 1, 0});
    hand.Add<Swinging>();
    SceneObject& ball = MakeObject(engine, "Ball", {0, 0, 0}, &hand.GetTransform());
    ball.GetTransform().SetLocalPosition({0, 0.5f, 1});
    ball.Add<host::SphereCollider>();
    Steps(engine, 5);  // the ball is carried along

    const glm::vec3 start = ball.GetTransform().Position();
    RigidBody& body = ball.Add<RigidBody>();
    body.SetUseGravity(false);
    body.SetVelocity({0, 0, 3});
    for (int frame = 1; frame <= 30; ++frame) {
        engine.Frame(kStep);
        // The hand went on moving in this frame, after the step; the ball was not dragged.
        ExpectNear(ball.GetTransform().Position(), start + glm::vec3(0, 0, 3) * (kStep * frame));
    }
    EXPECT_EQ(ball.Parent(), &hand);
    // Frames without a physics step keep it in place too.
    const glm::vec3 before = ball.GetTransform().Position();
    engine.Frame(0.005f);
    ExpectNear(ball.GetTransform().Position(), before);
}

TEST_F(BodyPoseTest, BodiesUnderManyMovingParentsAndUnderEachOtherFlyFromTheirWorldPoses) {
    // More swinging hands than a pass keeps parents' poses for, three balls each, taken into
    // the world in turn; and a ball carrying two more, one taken in before it and one after.
    constexpr int kLayer = 6;
    host::Physics::IgnoreLayerCollision(kLayer, kLayer);
    std::vector<Transform*> hands;
    for (int h = 0; h < 11; ++h) {
        SceneObject& hand = MakeObject(engine, "Hand", {static_cast<float>(h), 1, 0});
        hand.Add<Swinging>();
        hands.push_back(&hand.GetTransform());
    }
    struct Flight {
        RigidBody* body;
        glm::vec3 start, velocity;
    };
    std::vector<Flight> flights;
    const auto hang = [&](Transform& parent, float spread) -> SceneObject& {
        SceneObject& ball = MakeObject(engine, "Ball", {0, 0, 0}, &parent);
        ball.SetLayer(kLayer);
        ball.GetTransform().SetLocalPosition({spread, 0.5f, 1});
        ball.Add<host::SphereCollider>().SetRadius(0.1f);
        return ball;
    };
    const auto launch = [&](SceneObject& ball) {
        const float n = static_cast<float>(flights.size());
        RigidBody& body = ball.Add<RigidBody>();
        body.SetUseGravity(false);
        body.SetVelocity({0.1f * n, 1.f, 3.f - 0.1f * n});
        flights.push_back({&body, ball.GetTransform().Position(), body.Velocity()});
    };
    for (int i = 0; i < 3 * static_cast<int>(hands.size()); ++i)
        launch(hang(*hands[static_cast<size_t>(i) % hands.size()], 0.3f * static_cast<float>(i)));
    SceneObject& carrier = hang(*hands[0], -2.f);
    launch(hang(carrier.GetTransform(), 0.5f));
    launch(carrier);
    launch(hang(carrier.GetTransform(), -0.5f));

    // Read as the game reads them between the step and the late pass, and after the frame.
    std::vector<glm::vec3> afterStep;
    engine.AddStageHook(host::FrameStage::FixedStep, [&] {
        afterStep.clear();
        for (const Flight& f : flights) afterStep.push_back(f.body->GetTransform().Position());
    });
    for (int frame = 1; frame <= 20; ++frame) {
        engine.Frame(kStep);
        for (size_t i = 0; i < flights.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "frame " << frame << ", ball " << i);
            const glm::vec3 expected =
                flights[i].start + flights[i].velocity * (kStep * static_cast<float>(frame));
            ExpectNear(afterStep[i], expected, 1e-3f);
            ExpectNear(flights[i].body->GetTransform().Position(), expected, 1e-3f);
        }
    }
}

TEST_F(BodyPoseTest, SettingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    SceneObject& parent = MakeObject(engine, "Parent", {0, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    for (Transform* holder : {static_cast<Transform*>(nullptr), &parent.GetTransform()}) {
        SCOPED_TRACE(holder ? "under a parent" : "at the root");
        SceneObject& ball = MakeObject(engine, "Ball", {0, 0, 0}, holder);
        ball.Add<host::SphereCollider>();
        RigidBody& body = ball.Add<RigidBody>();
        body.SetUseGravity(false);
        body.SetVelocity({2, 0, 0});
        Steps(engine, 10);
        ball.GetTransform().SetPosition({0, 10, 0});
        Steps(engine, 1);
        ExpectNear(ball.GetTransform().Position(), {2 * kStep, 10, 0});
        ExpectNear(body.Velocity(), {2, 0, 0});
        engine.RemoveNow(ball);
    }
}

TEST_F(BodyPoseTest, ABodyAddedLaterTakesTheCollidersOfItsObjectAndItsChildren) {
    MakeFloor(engine);
    // A root without a collider of its own, resting on a child's box 1 below it.
    SceneObject& thing = MakeObject(engine, "Thing", {0, 4, 0});
    SceneObject& foot = MakeObject(engine, "Foot", {0, 3, 0}, &thing.GetTransform());
    foot.Add<host::BoxCollider>();
    SceneObject& head = MakeObject(engine, "Head", {0, 5, 0}, &thing.GetTransform());
    head.Add<host::SphereCollider>();
    Steps(engine, 5);  // static until now: nothing falls
    ExpectNear(thing.GetTransform().Position(), {0, 4, 0});

    RigidBody& body = thing.Add<RigidBody>();
    EXPECT_EQ(foot.Get<host::BoxCollider>()->AttachedRigidBody(), &body);
    EXPECT_EQ(head.Get<host::SphereCollider>()->AttachedRigidBody(), &body);
    Steps(engine, 150);
    // The foot's bottom rests on the floor: the foot's centre at 0.5, the root 1 above it.
    EXPECT_NEAR(thing.GetTransform().Position().y, 1.5f, 0.05f);

    // Hiding the foot takes it out of the shape: the body sinks until its head is on the floor.
    foot.SetActive(false);
    Steps(engine, 100);
    EXPECT_NEAR(thing.GetTransform().Position().y, -0.5f, 0.05f);
}

TEST_F(BodyPoseTest, PiecesDetachedFromAHiddenContainerBecomeBodiesOfTheirOwn) {
    // A thrown object: a body, its whole shape, and a hidden container of two pieces.
    SceneObject& thrown = MakeObject(engine, "Thrown", {0, 5, 0});
    SceneObject& full = MakeObject(engine, "Full", {0, 5, 0}, &thrown.GetTransform());
    full.Add<host::SphereCollider>();
    SceneObject& split = MakeObject(engine, "Split", {0, 5, 0}, &thrown.GetTransform());
    SceneObject* pieces[2];
    for (int i = 0; i < 2; ++i) {
        pieces[i] = &MakeObject(engine, i ? "Right" : "Left", {i ? 0.3f : -0.3f, 5, 0},
                                &split.GetTransform());
        pieces[i]->Add<host::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    }
    split.SetActive(false);
    RigidBody& body = thrown.Add<RigidBody>();
    body.SetUseGravity(false);
    body.SetVelocity({0, 0, 5});
    Steps(engine, 5);

    full.SetActive(false);
    for (SceneObject* piece : pieces) {
        piece->GetTransform().SetParent(nullptr, true);
        RigidBody& own = piece->Add<RigidBody>();
        own.SetUseGravity(false);
        own.SetVelocity(body.Velocity() * 0.2f);
        own.AddExplosionForce(300.f, thrown.GetTransform().Position(), 10.f, 0.6f);
        EXPECT_EQ(piece->Get<host::BoxCollider>()->AttachedRigidBody(), &own);
    }
    Steps(engine, 10);
    // Pushed apart and lifted, each keeping a fifth of the forward speed.
    EXPECT_LT(pieces[0]->GetTransform().Position().x, -0.5f);
    EXPECT_GT(pieces[1]->GetTransform().Position().x, 0.5f);
    for (SceneObject* piece : pieces) {
        EXPECT_GT(piece->GetTransform().Position().y, 5.f);
        EXPECT_NEAR(piece->Get<RigidBody>()->Velocity().z, 1.f, 1e-3f);
    }
}

TEST_F(BodyPoseTest, ColliderChangesAtRunTimeReshapeTheBody) {
    MakeFloor(engine);
    SceneObject& ball = MakeObject(engine, "Ball", {0, 3, 0});
    auto& sphere = ball.Add<host::SphereCollider>();
    ball.Add<RigidBody>();
    Steps(engine, 100);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);

    sphere.SetRadius(1.f);
    Steps(engine, 100);
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.f, 0.02f);

    ball.GetTransform().SetLocalScale({2, 2, 2});
    Steps(engine, 100);
    EXPECT_NEAR(ball.GetTransform().Position().y, 2.f, 0.02f);

    // Removing the body leaves a static collider where it was.
    engine.RemoveNow(*ball.Get<RigidBody>());
    EXPECT_EQ(sphere.AttachedRigidBody(), nullptr);
    host::RigidBody& dropped = physics_testing::MakeBall(engine, "Dropped", {0, 6, 0}, 0.5f, true);
    Steps(engine, 100);
    EXPECT_NEAR(dropped.GetTransform().Position().y, 4.5f, 0.02f);
}

TEST_F(BodyPoseTest, AColliderTakesTheNearestBodyAboveItWhereverItIsHung) {
    SceneObject& carrier = MakeObject(engine, "Carrier", {0, 10, 0});
    RigidBody& carried = carrier.Add<RigidBody>();
    carried.SetUseGravity(false);
    // Hung right under the body, and deeper than scenes usually go.
    for (int depth : {1, 9}) {
        SCOPED_TRACE(depth);
        SceneObject& top = MakeObject(engine, "Top", {5, 10, 0});
        SceneObject* leaf = &top;
        std::vector<SceneObject*> chain{&top};
        for (int i = 1; i < depth; ++i) {
            leaf = &MakeObject(engine, "Link", {5, 10, 0}, &leaf->GetTransform());
            chain.push_back(leaf);
        }
        auto& box = leaf->Add<host::BoxCollider>();
        Steps(engine, 1);
        EXPECT_EQ(box.AttachedRigidBody(), nullptr);

        top.GetTransform().SetParent(&carrier.GetTransform(), true);
        EXPECT_EQ(box.AttachedRigidBody(), &carried);
        // A body on the way up takes it, and gives it back when it goes.
        RigidBody& nearer = chain[chain.size() / 2]->Add<RigidBody>();
        EXPECT_EQ(box.AttachedRigidBody(), &nearer);
        engine.RemoveNow(nearer);
        EXPECT_EQ(box.AttachedRigidBody(), &carried);

        top.GetTransform().SetParent(nullptr, true);
        EXPECT_EQ(box.AttachedRigidBody(), nullptr);
        Steps(engine, 1);
    }
}

TEST_F(BodyPoseTest, ABodyAsleepUnderAParentStaysWhereItLiesAndTakesTheParentsScale) {
    MakeFloor(engine);
    SceneObject& holder = MakeObject(engine, "Holder", {0, 0, 0});
    SceneObject& ball = MakeObject(engine, "Ball", {0, 3, 0}, &holder.GetTransform());
    ball.Add<host::SphereCollider>();
    RigidBody& body = ball.Add<RigidBody>();
    Steps(engine, 200);
    ASSERT_TRUE(body.IsSleeping());
    ExpectNear(ball.GetTransform().Position(), {0, 0.5f, 0}, 0.02f);
    const glm::vec3 resting = ball.GetTransform().Position();

    // Moved between frames, and again after a frame's step: the sleeping ball is not dragged.
    holder.GetTransform().SetLocalPosition({5, 0, 0});
    Steps(engine, 1);
    ExpectNear(ball.GetTransform().Position(), resting);
    EXPECT_TRUE(body.IsSleeping());
    holder.GetTransform().SetLocalPosition({-3, 1, 0});
    engine.Frame(0.005f);
    ExpectNear(ball.GetTransform().Position(), resting);

    // A parent twice the size makes a ball twice the size: it wakes and rests 1 up.
    holder.GetTransform().SetLocalScale({2, 2, 2});
    Steps(engine, 100);
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.f, 0.02f);
}

TEST_F(BodyPoseTest, AFlyingBodyHungElsewhereGoesOnFromItsWorldPose) {
    // Under a swinging hand, then under another one that never held a body, then at the root:
    // each time it keeps its world pose and flies on from there.
    SceneObject& first = MakeObject(engine, "First", {2, 1, 0});
    first.Add<Swinging>();
    SceneObject& second = MakeObject(engine, "Second", {-3, 2, 1});
    second.GetTransform().SetLocalEulerAngles({0, 45, 0});
    second.Add<Swinging>();
    SceneObject& ball = MakeObject(engine, "Ball", {0, 0, 0});
    ball.Add<host::SphereCollider>();
    RigidBody& body = ball.Add<RigidBody>();
    body.SetUseGravity(false);
    const glm::vec3 velocity{1, 0.5f, -2};
    body.SetVelocity(velocity);
    const glm::vec3 start = ball.GetTransform().Position();
    int frame = 0;
    for (Transform* holder :
         {&first.GetTransform(), &second.GetTransform(), static_cast<Transform*>(nullptr)}) {
        ball.GetTransform().SetParent(holder, true);
        for (int i = 0; i < 10; ++i) {
            engine.Frame(kStep);
            ++frame;
            SCOPED_TRACE(testing::Message() << "frame " << frame);
            ExpectNear(ball.GetTransform().Position(),
                       start + velocity * (kStep * static_cast<float>(frame)), 1e-3f);
        }
    }
}
