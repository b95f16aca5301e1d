/*
 * Checks how a LookAt component turns its object, in a bare engine with hand-placed objects. The
 * turning happens while a frame runs, so each test calls Frame() before it compares the object's
 * forward direction.
 */
#include "game/look_at.h"

#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "host/view/camera.h"

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(LookAtTest, FacesTheMainCameraWhenNoTargetIsSetThenAppliesTheExtraRotation) {
    host::Engine engine;
    host::SceneObject& camera = engine.CreateObject("Camera");
    camera.Add<host::Camera>();
    camera.GetTransform().SetPosition({0, 0, -10});
    host::SceneObject& sign = engine.CreateObject("Sign");
    sign.GetTransform().SetPosition({0, 0, 0});
    LookAt& look = sign.Add<LookAt>();
    engine.Frame();
    EXPECT_EQ(look.target.Get(), &camera.GetTransform());
    // From the sign at the origin to the camera at z = -10 the direction is (0, 0, -1).
    ExpectNear(sign.GetTransform().Forward(), {0, 0, -1});

    look.rotation = {0, 180, 0};  // turn round in its own frame: its back faces the camera
    engine.Frame();
    ExpectNear(sign.GetTransform().Forward(), {0, 0, 1});
}

// There is no camera to fall back on here either, so forward keeps its unrotated +z.
TEST(LookAtTest, WithoutATargetItDoesNothing) {
    host::Engine engine;
    host::SceneObject& o = engine.CreateObject("O");
    o.Add<LookAt>();
    engine.Frame();
    ExpectNear(o.GetTransform().Forward(), {0, 0, 1});
}
