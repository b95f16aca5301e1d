#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "host/core/log.h"
#include "host/physics/physics.h"
#include "tests/host/physics/physics_scene.h"

using host::RigidBody;
using host::SceneObject;
using physics_testing::MakeBall;
using physics_testing::MakeObject;
using physics_testing::MakeZone;
using physics_testing::Steps;
using physics_testing::TriggerLog;
using Log = std::vector<std::string>;

namespace {

struct TriggerTest : ::testing::Test {
    host::Engine engine;
    Log log;

    TriggerLog& Listen(SceneObject& object) {
        auto& listener = object.Add<TriggerLog>();
        listener.log = &log;
        return listener;
    }
    // A zone 2 wide around the origin, and a ball flying through it along +X at 10 per second.
    SceneObject& Zone() { return MakeZone(engine, "Zone", {0, 0, 0}, {2, 2, 2}).Owner(); }
    RigidBody& Ball(const std::string& name, float x = -3.f, float y = 0.f) {
        RigidBody& ball = MakeBall(engine, name, {x, y, 0});
        ball.SetVelocity({10, 0, 0});
        return ball;
    }
};

}  // namespace

TEST_F(TriggerTest, APassingBodyEntersOnceAndLeavesOnce) {
    Listen(Zone());
    Listen(Ball("Ball").Owner());
    Steps(engine, 15);  // from x = -3 to 0: inside
    EXPECT_EQ(log, (Log{"Zone enter Ball", "Ball enter Zone"}));
    Steps(engine, 45);
    EXPECT_EQ(log,
              (Log{"Zone enter Ball", "Ball enter Zone", "Zone leave Ball", "Ball leave Zone"}));
}

TEST_F(TriggerTest, TheBodysObjectHearsOfItsChildsCollider) {
    // A thrown object: the body on the root, its collider on a child.
    Listen(Zone());
    SceneObject& thrown = MakeObject(engine, "Thrown", {-3, 0, 0});
    Listen(thrown);
    SceneObject& full = MakeObject(engine, "Full", {-3, 0, 0}, &thrown.GetTransform());
    full.Add<host::SphereCollider>().SetRadius(0.25f);
    Listen(full);
    RigidBody& body = thrown.Add<RigidBody>();
    body.SetUseGravity(false);
    body.SetVelocity({10, 0, 0});
    Steps(engine, 15);
    EXPECT_EQ(log, (Log{"Zone enter Full", "Full enter Zone", "Thrown enter Zone"}));
}

TEST_F(TriggerTest, SimultaneousEntriesComeInTheOrderTheCollidersEnteredTheWorld) {
    Listen(Zone());
    Ball("C", -3.f, 0.6f);
    Ball("A", -3.f, 0.f);
    Ball("B", -3.f, -0.6f);
    Steps(engine, 15);
    EXPECT_EQ(log, (Log{"Zone enter C", "Zone enter A", "Zone enter B"}));
}

TEST_F(TriggerTest, StaticCollidersAndOtherLayersAreNotReported) {
    Listen(Zone());
    MakeObject(engine, "Rock", {0.5f, 0, 0}).Add<host::SphereCollider>();
    RigidBody& ghost = Ball("Ghost");
    ghost.Owner().SetLayer(9);
    host::Physics::IgnoreLayerCollision(host::Layers::Default, 9);
    EXPECT_TRUE(host::Physics::GetIgnoreLayerCollision(9, host::Layers::Default));
    Steps(engine, 15);
    EXPECT_TRUE(log.empty());

    // Back to colliding: the ball inside is seen at the next step.
    host::Physics::IgnoreLayerCollision(host::Layers::Default, 9, false);
    Steps(engine, 1);
    EXPECT_EQ(log, (Log{"Zone enter Ghost"}));
}

TEST_F(TriggerTest, AnObjectRemovedOrHiddenInsideIsNeverReportedAgain) {
    Listen(Zone());
    RigidBody& removed = Ball("Removed", -3.f, 0.5f);
    RigidBody& hidden = Ball("Hidden", -3.f, -0.5f);
    Steps(engine, 15);
    ASSERT_EQ(log.size(), 2u);
    log.clear();

    engine.RemoveNow(removed.Owner());
    hidden.Owner().SetActive(false);
    Steps(engine, 60);
    EXPECT_TRUE(log.empty());
    // Shown again (at rest, still inside): it enters anew.
    hidden.Owner().SetActive(true);
    Steps(engine, 1);
    EXPECT_EQ(log, (Log{"Zone enter Hidden"}));
}

TEST_F(TriggerTest, ManyLeavingInOneFrameGoQuietlyAndTheRestLeaveInOrder) {
    Listen(Zone());
    // A pocket: a trigger carried by a body until the body goes.
    SceneObject& carrier = MakeObject(engine, "Carrier", {0, 5, 0});
    SceneObject& pocket = MakeObject(engine, "Pocket", {0, 5, 0}, &carrier.GetTransform());
    auto& pocketBox = pocket.Add<host::BoxCollider>();
    pocketBox.SetSize({2, 2, 2});
    pocketBox.SetIsTrigger(true);
    Listen(pocket);
    RigidBody& carried = carrier.Add<RigidBody>();
    carried.SetUseGravity(false);
    // Six balls at rest in the zone and two in the pocket, all level along X.
    std::vector<RigidBody*> balls;
    for (int i = 0; i < 8; ++i) {
        const float y = (i % 2 == 0 ? -0.4f : 0.4f) + (i < 6 ? 0.f : 5.f);
        const float z = i < 6 ? -0.6f + 0.6f * static_cast<float>(i / 2) : 0.f;
        balls.push_back(&MakeBall(engine, "B" + std::to_string(i), {0, y, z}));
    }
    Steps(engine, 1);
    ASSERT_EQ(log.size(), 8u);
    log.clear();

    // In one frame: three balls go, one loses its collider, the pocket loses its body.
    for (int i : {0, 2, 4}) engine.Remove(balls[static_cast<size_t>(i)]->Owner());
    engine.Remove(*balls[5]->Owner().Get<host::SphereCollider>());
    engine.Remove(carried);
    Steps(engine, 2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(pocketBox.AttachedRigidBody(), nullptr);

    // The rest fly out together: each trigger in the order it came, each ball in its order.
    for (int i : {1, 3, 6, 7}) balls[static_cast<size_t>(i)]->SetVelocity({10, 0, 0});
    Steps(engine, 30);
    EXPECT_EQ(log, (Log{"Zone leave B1", "Zone leave B3", "Pocket leave B6", "Pocket leave B7"}));
}

TEST_F(TriggerTest, ACallbackMayRemoveWhatItIsToldOf) {
    SceneObject& zone = Zone();
    TriggerLog& listener = Listen(zone);
    listener.onEnter = [&](host::Collider& other) { engine.RemoveNow(other.Owner()); };
    Listen(Ball("First", -3.f, 0.5f).Owner());
    Listen(Ball("Second", -3.f, -0.5f).Owner());
    Steps(engine, 15);
    // The zone heard of both; neither ball lived to hear of the zone.
    EXPECT_EQ(log, (Log{"Zone enter First", "Zone enter Second"}));

    // Removing the trigger in a callback stops the rest.
    log.clear();
    listener.onEnter = nullptr;
    Listen(Ball("Third", -3.f, 0.5f).Owner()).onEnter = [&](host::Collider&) {
        engine.RemoveNow(zone);
    };
    Listen(Ball("Fourth", -3.f, -0.5f).Owner());
    Steps(engine, 60);
    EXPECT_EQ(log, (Log{"Zone enter Third", "Third enter Zone"}));
}

TEST_F(TriggerTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    TriggerLog& listener = Listen(Zone());
    listener.onEnter = [](host::Collider&) { throw std::runtime_error("boom"); };
    Listen(Ball("Ball").Owner());
    host::LogCapture capture;
    Steps(engine, 15);
    EXPECT_EQ(log, (Log{"Zone enter Ball", "Ball enter Zone"}));
    EXPECT_EQ(capture.Texts(host::LogLevel::Error),
              (std::vector<std::string>{"TriggerLog.OnTriggerEnter failed: boom"}));
}

TEST_F(TriggerTest, TwoTriggersReportTheirOverlapOnce) {
    Listen(Zone());
    RigidBody& sensor = Ball("Sensor");
    sensor.Get<host::SphereCollider>()->SetIsTrigger(true);
    Listen(sensor.Owner());
    Steps(engine, 15);
    EXPECT_EQ(log, (Log{"Zone enter Sensor", "Sensor enter Zone"}));
}

TEST_F(TriggerTest, ABodyNothingHereCanMeetIsFoundByWhatComesToMeetIt) {
    // Layer 9 meets neither the zone's layer nor itself.
    host::Physics::IgnoreLayerCollision(host::Layers::Default, 9);
    host::Physics::IgnoreLayerCollision(9, 9);
    Listen(Zone());
    RigidBody& lone = MakeBall(engine, "Lone", {0, 0, 0});
    lone.Owner().SetLayer(9);
    Steps(engine, 2);
    EXPECT_TRUE(log.empty());

    // Something of a layer it meets arrives, and goes.
    SceneObject& sensor = MakeZone(engine, "Sensor", {0, 0, 0}, {1, 1, 1}).Owner();
    sensor.SetLayer(10);
    Listen(sensor);
    Steps(engine, 1);
    EXPECT_EQ(log, (Log{"Sensor enter Lone"}));
    engine.RemoveNow(sensor);
    Steps(engine, 1);

    // The matrix lets it meet the zone, then not.
    log.clear();
    host::Physics::IgnoreLayerCollision(host::Layers::Default, 9, false);
    Steps(engine, 1);
    host::Physics::IgnoreLayerCollision(host::Layers::Default, 9, true);
    Steps(engine, 1);
    EXPECT_EQ(log, (Log{"Zone enter Lone", "Zone leave Lone"}));

    // It moves to a layer the zone meets.
    log.clear();
    lone.Owner().SetLayer(host::Layers::Default);
    Steps(engine, 1);
    EXPECT_EQ(log, (Log{"Zone enter Lone"}));
}

TEST_F(TriggerTest, ASphereIsInsideATurnedBoxExactlyWhereItTouchesIt) {
    // Balls of radius 0.25 at rest around a box 2 x 1 x 4 turned about Y; a box's edges are
    // rounded by its 0.04 margin. In the box's own axes:
    struct Case {
        const char* name;
        glm::vec3 at;
        bool inside;
    };
    const Case cases[] = {
        {"Centre", {0.f, 0.f, 0.f}, true},       {"NearFace", {0.9f, 0.f, -1.5f}, true},
        {"Touching", {1.2f, 0.f, -0.75f}, true}, {"Clear", {-1.3f, 0.f, 0.75f}, false},
        {"ByCorner", {1.1f, -0.6f, 1.5f}, true}, {"PastCorner", {1.2f, 0.7f, 1.f}, false},
        {"PastEnd", {0.f, 0.f, 2.3f}, false},
    };
    host::Physics::IgnoreLayerCollision(9, 9);
    const glm::quat turn = glm::angleAxis(glm::radians(30.f), glm::vec3(0, 1, 0));
    // The zone before its balls and after them: Bullet sees the pair in either order.
    for (const bool zoneFirst : {true, false}) {
        SCOPED_TRACE(zoneFirst);
        log.clear();
        const glm::vec3 centre(zoneFirst ? 0.f : 10.f, 0.f, 0.f);
        const auto makeZone = [&] {
            SceneObject& zone = MakeZone(engine, "Zone", centre, {2, 1, 4}).Owner();
            zone.GetTransform().SetRotation(turn);
            Listen(zone);
        };
        if (zoneFirst) makeZone();
        Log expected;
        for (const Case& c : cases) {
            MakeBall(engine, c.name, centre + turn * c.at).Owner().SetLayer(9);
            if (c.inside) expected.push_back(std::string("Zone enter ") + c.name);
        }
        if (!zoneFirst) makeZone();
        Steps(engine, 1);
        EXPECT_EQ(log, expected);
    }
}

TEST_F(TriggerTest, AZoneMadeAgainAtANewSizeKeepsItsPlaceInTheOrder) {
    // A resting ball inside the middle zone, beside the first, inside the last (which is on a
    // layer the ball does not meet).
    host::Physics::IgnoreLayerCollision(host::Layers::Default, 9);
    SceneObject& first = MakeZone(engine, "First", {3, 0, 0}, {1, 1, 1}).Owner();
    SceneObject& middle = MakeZone(engine, "Middle", {0, 0, 0}, {2, 2, 2}).Owner();
    SceneObject& last = MakeZone(engine, "Last", {0, 0, 0}, {4, 4, 4}).Owner();
    last.SetLayer(9);
    for (SceneObject* zone : {&first, &middle, &last}) Listen(*zone);
    MakeBall(engine, "Ball", {0, 0, 0});
    Steps(engine, 2);
    EXPECT_EQ(log, (Log{"Middle enter Ball"}));
    log.clear();

    // In one frame the first grows over the ball and the last comes to its layer.
    first.GetTransform().SetLocalScale({8, 8, 8});
    last.SetLayer(host::Layers::Default);
    Steps(engine, 2);
    EXPECT_EQ(log, (Log{"First enter Ball", "Last enter Ball"}));
}
