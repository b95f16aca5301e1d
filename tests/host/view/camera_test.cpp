/*
 * Checks the camera's conversion from world to screen and the choice of the main camera. The
 * conversion tests compare screen points with hand-worked positions and with the product of the
 * camera's current matrices. The last test follows the main camera while cameras are created,
 * disabled, deactivated and removed. Each test has its own engine, so no camera carries over
 * between them.
 */
#include "host/view/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/geometric.hpp>

#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/core/transform.h"
#include "host/platform/input.h"

using host::Camera;
using host::Engine;

namespace {

// Asks for the main camera in its creation step, as the game's components do.
struct SeesTheCamera : host::Component {
    HOST_TYPE(SeesTheCamera, host::Component)
  public:
    Camera* seen = nullptr;
    // Records the answer at creation time, so the test can later tell what was visible at that
    // moment.
    void OnCreate() override { seen = Camera::Main(); }
};
HOST_DEFINE_TYPE(SeesTheCamera, "Tests.SeesTheCamera", host::NoFields)

TEST(CameraTest, RightIsRightUpIsUpAndTheScreenShapeSetsTheAspect) {
    Engine engine;
    host::GetInput(engine).SetScreenSize({1000.f, 500.f});
    auto& camera = engine.CreateObject("Camera").Add<Camera>();
    host::Transform& t = camera.GetTransform();
    t.SetPosition({1.f, 2.f, 3.f});
    // A pose turned on two axes and moved off the origin, so that a swapped axis or a missing
    // translation shows up.
    t.SetRotation(host::EulerRotation({10.f, 70.f, 0.f}));
    const glm::vec3 ahead = t.Position() + t.Forward() * 10.f;

    const glm::vec3 centre = camera.WorldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, 500.f, 1e-2f);
    EXPECT_NEAR(centre.y, 250.f, 1e-2f);
    // z is the distance along the camera's forward axis in world units, not a depth from 0 to 1.
    EXPECT_NEAR(centre.z, 10.f, 1e-4f);
    EXPECT_GT(camera.WorldToScreenPoint(ahead + t.Right()).x, 500.f);
    // Screen y grows upwards.
    EXPECT_GT(camera.WorldToScreenPoint(ahead + t.Up()).y, 250.f);

    // 60 degrees from the bottom to the top edge; the sides as far out as the aspect says.
    const float half = std::tan(glm::radians(30.f)) * 10.f;
    // At distance 10 the top edge is tan(30°) * 10, about 5.77 units, above the axis.
    const glm::vec3 top = camera.WorldToScreenPoint(ahead + t.Up() * half);
    EXPECT_NEAR(top.y, 500.f, 1e-2f);
    // The aspect is 1000 / 500 = 2, so the side edge is twice as far out, about 11.5 units.
    const glm::vec3 right = camera.WorldToScreenPoint(ahead + t.Right() * half * 2.f);
    EXPECT_NEAR(right.x, 1000.f, 1e-2f);
}

// A conversion made after any of its inputs changed gives what the matrices of the moment
// give, to the bit: the camera keeps its product between conversions.
TEST(CameraTest, ConversionsFollowEveryChangeOfPoseLensAndScreen) {
    Engine engine;
    host::GetInput(engine).SetScreenSize({1000.f, 500.f});
    auto& camera = engine.CreateObject("Camera").Add<Camera>();
    host::Transform& t = camera.GetTransform();
    const glm::vec3 point(0.5f, 1.f, 12.f);
    // Works the point out afresh from the current matrices and screen size. The two matrices are
    // multiplied first and the point last; another grouping could round differently and break the
    // exact comparison.
    const auto expected = [&] {
        const glm::vec4 clip =
            camera.ProjectionMatrix() * camera.ViewMatrix() * glm::vec4(point, 1.f);
        const glm::vec2 size = camera.ScreenSize();
        return glm::vec3((clip.x / clip.w * 0.5f + 0.5f) * size.x,
                         (clip.y / clip.w * 0.5f + 0.5f) * size.y, clip.w);
    };
    // The changes build on each other. They cover setters on the camera's transform, a move of its
    // parent, lens fields assigned directly and a new screen size, so a kept product has to be
    // noticed as stale by several routes.
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"position",
         [&] {
             t.SetPosition({1.f, 2.f, 3.f});
         }},
        {"parent's position",
         [&] {
             t.SetParent(&engine.CreateObject("Rig").GetTransform());
             t.Parent()->SetPosition({0.f, -1.f, 0.f});
         }},
        {"rotation",
         [&] {
             t.SetRotation(host::EulerRotation({10.f, 20.f, 0.f}));
         }},
        {"field of view", [&] { camera.fieldOfView = 40.f; }},
        {"near clip", [&] { camera.nearClip = 1.f; }},
        {"far clip", [&] { camera.farClip = 50.f; }},
        {"screen",
         [&] {
             host::GetInput(engine).SetScreenSize({600.f, 900.f});
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        // The result is dropped on purpose: this call makes the camera store its product for the
        // old state, without which a stale one could not show up after the change.
        camera.WorldToScreenPoint(point);
        c.apply();
        EXPECT_EQ(camera.WorldToScreenPoint(point), expected());
    }
}

TEST(CameraTest, TheMainCameraIsTheFirstLiveOneMarkedMainAlsoDuringTheSceneBuild) {
    Engine engine;
    SeesTheCamera* early = nullptr;
    Camera* main = nullptr;
    Camera* other = nullptr;
    // Creation steps wait until the whole batch is built, which is how the reticle finds a camera
    // made after it.
    engine.Batch([&] {
        // Made first, it still sees the camera made after it.
        early = &engine.CreateObject("Reticle").Add<SeesTheCamera>();
        auto& overlay = engine.CreateObject("Overlay Camera").Add<Camera>();
        // Made before the others, so it would come first if the main mark were ignored.
        overlay.isMain = false;
        main = &engine.CreateObject("Main Camera").Add<Camera>();
        other = &engine.CreateObject("Second Camera").Add<Camera>();
    });
    EXPECT_EQ(early->seen, main);
    EXPECT_EQ(Camera::Main(), main);
    main->SetEnabled(false);
    // A disabled camera is passed over and the next marked one takes its place.
    EXPECT_EQ(Camera::Main(), other);
    other->Owner().SetActive(false);
    // The overlay camera is still live, but it is not marked main, so it does not stand in.
    EXPECT_EQ(Camera::Main(), nullptr);
    main->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), main);
    engine.RemoveNow(main->Owner());
    // Removal takes effect at once, and the second camera's object is still inactive. The main
    // pointer must not be used from here on.
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
