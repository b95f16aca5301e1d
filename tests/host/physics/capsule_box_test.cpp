#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "host/core/random.h"
#include "host/physics/detail/collision/segment_box.h"
#include "tests/host/physics/physics_scene.h"

using host::RigidBody;
using host::SceneObject;
using physics_testing::MakeFloor;
using physics_testing::MakeObject;
using physics_testing::MakeZone;
using physics_testing::Steps;
using physics_testing::TriggerLog;
using Log = std::vector<std::string>;

namespace {

glm::quat Turn(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

// A capsule with a body, its axis along `direction` (0: X, 1: Y, 2: Z) before `rotation`.
RigidBody& MakeCapsule(host::Engine& engine, const std::string& name, const glm::vec3& position,
                       const glm::quat& rotation, int direction, float radius, float height,
                       bool gravity) {
    SceneObject& object = MakeObject(engine, name, position);
    object.GetTransform().SetRotation(rotation);
    auto& capsule = object.Add<host::CapsuleCollider>();
    capsule.SetDirection(direction);
    capsule.SetRadius(radius);
    capsule.SetHeight(height);
    RigidBody& body = object.Add<RigidBody>();
    body.SetUseGravity(gravity);
    return body;
}

// How far a capsule's axis leans out of the horizontal plane.
float Tilt(const RigidBody& body, int direction) {
    glm::vec3 axis(0.f);
    axis[direction] = 1.f;
    return std::abs((body.GetTransform().Rotation() * axis).y);
}

}  // namespace

TEST(SegmentBox, ClosestPointsAgreeWithADenseSearch) {
    const btVector3 half(0.6f, 0.3f, 1.1f);
    host::Random random(3);
    auto point = [&] {
        return btVector3(random.Range(-2.f, 2.f), random.Range(-2.f, 2.f), random.Range(-2.f, 2.f));
    };
    std::vector<std::pair<btVector3, btVector3>> segments = {
        {{-2, 0.5f, 0}, {2, 0.5f, 0}},    // parallel to a face: every point equally close
        {{-2, 0, 0}, {2, 0, 0}},          // through the box, both ends outside
        {{0.1f, 0, 0}, {0.2f, 0.1f, 0}},  // wholly inside
        {{1, 1, 2}, {1, 1, 2}},           // a point beyond a corner
        {{0.5f, 1, -3}, {0.5f, 1, 3}},    // across a face, passing over its edge region
    };
    for (int i = 0; i < 200; ++i) segments.emplace_back(point(), point());
    for (const auto& [start, end] : segments) {
        const host::physics_detail::SegmentBoxClosest closest =
            host::physics_detail::ClosestToBox(start, end, half);
        float least = 1e9f;
        for (int k = 0; k <= 4000; ++k) {
            btVector3 onBox;
            const btVector3 at = start + (end - start) * (static_cast<float>(k) / 4000.f);
            least = std::min(least, host::physics_detail::ClampToBox(at, half, onBox));
        }
        ASSERT_LE(closest.distanceSquared, least + 1e-6f);
        // What it says is what it is: the point at t, and its nearest point of the box.
        btVector3 onBox;
        const btVector3 at = start + (end - start) * closest.t;
        EXPECT_NEAR(host::physics_detail::ClampToBox(at, half, onBox), closest.distanceSquared,
                    1e-5f);
        EXPECT_NEAR((closest.onSegment - closest.onBox).length2(), closest.distanceSquared, 1e-5f);
    }
}

TEST(CapsuleOnBox, ADroppedCapsuleComesToRestLyingOnTheFloor) {
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::quat rotation;
        int direction;
    };
    const float radius = 0.16f;
    const Case cases[] = {
        {"along X", {0, 1, 0}, glm::quat(1, 0, 0, 0), 0},
        {"along Z, turned about Y", {2, 1, -1}, Turn(35, {0, 1, 0}), 2},
        {"tipped 25 degrees", {0, 1, 3}, Turn(25, {0, 0, 1}), 0},
        {"standing, tipped 40 degrees", {-3, 1, 0}, Turn(40, {1, 0, 0}), 1},
        {"starting sunk in the floor", {1, -0.1f, 1}, glm::quat(1, 0, 0, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::Engine engine;
        MakeFloor(engine);
        RigidBody& body =
            MakeCapsule(engine, "Capsule", c.position, c.rotation, c.direction, radius, 1.f, true);
        Steps(engine, 250);
        EXPECT_NEAR(body.GetTransform().Position().y, radius, 0.01f);
        EXPECT_LT(Tilt(body, c.direction), 0.02f);
        EXPECT_LT(glm::length(body.Velocity()), 0.05f);
    }
}

TEST(CapsuleOnBox, ACapsuleOverAnEdgeStaysWhileItsMiddleIsOverTheBox) {
    struct Case {
        float x;  // of the capsule's middle; the box's edge is at x = 0.5
        bool stays;
    };
    for (const Case c : {Case{0.3f, true}, Case{0.7f, false}}) {
        SCOPED_TRACE(c.x);
        host::Engine engine;
        MakeObject(engine, "Block", {0, 0, 0}).Add<host::BoxCollider>().SetSize({1, 1, 1});
        RigidBody& body = MakeCapsule(engine, "Capsule", {c.x, 0.62f, 0}, glm::quat(1, 0, 0, 0), 0,
                                      0.1f, 1.f, true);
        Steps(engine, 150);
        const float y = body.GetTransform().Position().y;
        if (c.stays) {
            EXPECT_NEAR(y, 0.6f, 0.01f);
            EXPECT_LT(Tilt(body, 0), 0.02f);
        } else {
            EXPECT_LT(y, 0.f);
        }
    }
}

TEST(CapsuleInZone, OverlapFollowsTheShapesNotTheirBoxes) {
    // A zone 2 wide at the origin (rounded by Bullet's 0.04 margin), turned 45 degrees about Y in
    // the last case; capsules of radius 0.2 and height 1 at rest.
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::quat rotation;
        int direction;
        bool zoneTurned;
        bool inside;
    };
    const glm::quat none(1, 0, 0, 0);
    const Case cases[] = {
        {"end 0.01 short of a face", {1.51f, 0, 0}, none, 0, false, false},
        {"end 0.01 into a face", {1.49f, 0, 0}, none, 0, false, true},
        {"side 0.01 into a face", {0, 1.19f, 0}, none, 0, false, true},
        {"through the zone, ends outside", {0, 0, 0}, none, 0, false, true},
        // Off an edge along the diagonal: within reach of the sharp box's edge, not the round one.
        {"off an edge, inside the sharp box", {1.135f, 1.135f, 0}, none, 2, false, false},
        {"in the zone's box, outside the turned zone", {1.2f, 0, 1.2f}, none, 1, true, false},
        {"at the turned zone's face", {0.82f, 0, 0.82f}, none, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::Engine engine;
        Log log;
        SceneObject& zone = MakeZone(engine, "Zone", {0, 0, 0}, {2, 2, 2}).Owner();
        if (c.zoneTurned) zone.GetTransform().SetRotation(Turn(45, {0, 1, 0}));
        zone.Add<TriggerLog>().log = &log;
        const float height = std::string(c.name).starts_with("through") ? 3.f : 1.f;
        MakeCapsule(engine, "Capsule", c.position, c.rotation, c.direction, 0.2f, height, false);
        Steps(engine, 1);
        EXPECT_EQ(log, c.inside ? Log{"Zone enter Capsule"} : Log{});
    }
}

TEST(CapsuleInZone, TheColliderOfABodyThatEntersIsTheOneInside) {
    host::Engine engine;
    Log log;
    MakeZone(engine, "Zone", {0, 0, 0}, {2, 2, 2}).Owner().Add<TriggerLog>().log = &log;
    // One body, two capsules on children: only the second reaches the zone.
    SceneObject& thrown = MakeObject(engine, "Thrown", {-2.5f, 0, 0});
    for (const auto& [name, x] : {std::pair{"First", -3.f}, std::pair{"Second", -1.4f}}) {
        auto& capsule = MakeObject(engine, name, {x, 0, 0}, &thrown.GetTransform())
                            .Add<host::CapsuleCollider>();
        capsule.SetDirection(0);
        capsule.SetRadius(0.2f);
        capsule.SetHeight(1.f);
    }
    thrown.Add<RigidBody>().SetUseGravity(false);
    Steps(engine, 1);
    EXPECT_EQ(log, (Log{"Zone enter Second"}));
}
