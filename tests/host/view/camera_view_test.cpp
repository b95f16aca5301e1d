/*
 * Drives a main camera and two views, one low and one high, through an engine at a fixed frame
 * time and checks the camera's pose. The fixture builds the scene; a test then shows, hides or
 * edits views, runs a counted number of frames and compares the camera with the view it should
 * follow. Choosing a view and blending happen in Engine::Frame, so a change needs at least one
 * frame before it can be seen. Frame counts stand for blend time, which ties the expectations to
 * kFrame.
 */
#include "host/view/camera_view.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/core/transform.h"
#include "host/view/camera.h"
#include "host/view/camera_impulse.h"
#include "host/view/scene_view.h"

using host::Camera;
using host::CameraView;
using host::Engine;
using host::SceneObject;

namespace {

// Sixty frames make one second. Tests that wait for the end of a blend run one frame more than the
// exact count, since summed floats may fall just short of it.
constexpr float kFrame = 1.f / 60.f;

// Compares by straight-line distance, not per component, and prints both points when it fails.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x
        << ", " << expected.y << ", " << expected.z << ")";
}

// A main camera, a low "normal" view shown from the start and a high "fever" view, hidden.
struct CameraViewTest : ::testing::Test {
    Engine engine;
    Camera* camera = nullptr;
    CameraView* normal = nullptr;
    CameraView* fever = nullptr;
    const glm::vec3 normalPosition{0.f, 5.f, -10.f};
    const glm::vec3 feverPosition{4.f, 9.f, -6.f};

    // The fever view has the higher priority, so it would win at once if it were shown. It is
    // hidden before any frame runs, which leaves the first frame the normal view alone.
    CameraViewTest() {
        engine.Batch([&] {
            camera = &engine.CreateObject("Main Camera").Add<Camera>();
            normal = &MakeView("Normal View", normalPosition, 10);
            fever = &MakeView("Fever View", feverPosition, 20);
            fever->Owner().SetActive(false);
        });
    }
    // Both views get the same 20 degree pitch, so a blend between them moves the camera without
    // turning it.
    CameraView& MakeView(const char* name, glm::vec3 position, int priority) {
        SceneObject& object = engine.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(host::EulerRotation({20.f, 0.f, 0.f}));
        auto& view = object.Add<CameraView>();
        view.priority = priority;
        return view;
    }
    glm::vec3 CameraPosition() const { return camera->GetTransform().Position(); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
};

TEST_F(CameraViewTest, TheFirstViewIsCutToAndAHigherOneBlendsInOverASecondAndOutAgain) {
    engine.Frame(kFrame);
    ExpectNear(CameraPosition(), normalPosition);
    EXPECT_EQ(camera->FollowedView(), normal);

    fever->Owner().SetActive(true);
    Run(30);  // half of the second: the ease in-out is half way
    EXPECT_EQ(camera->FollowedView(), fever);
    ExpectNear(CameraPosition(), (normalPosition + feverPosition) * 0.5f);
    // 59 frames in all, 59/60 of the blend: the camera must not have arrived yet. The next two
    // make 61 and it must have.
    Run(29);
    EXPECT_GT(glm::distance(CameraPosition(), feverPosition), 1e-4f);
    Run(2);
    ExpectNear(CameraPosition(), feverPosition);
    EXPECT_FLOAT_EQ(camera->BlendProgress(), 1.f);

    fever->Owner().SetActive(false);  // hiding it blends back
    Run(30);
    ExpectNear(CameraPosition(), (normalPosition + feverPosition) * 0.5f);
    Run(31);
    ExpectNear(CameraPosition(), normalPosition);
    const glm::quat expected = normal->GetTransform().Rotation();
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; the
    // absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(camera->GetTransform().Rotation(), expected)), 1.f, 1e-5f);
}

TEST_F(CameraViewTest, SwitchingViewsInOneFrameBlendsFromTheOldOneAndMidBlendFromWhereItIs) {
    engine.Frame(kFrame);
    // What a mode change does: hide one view, show the other, in the same frame.
    normal->Owner().SetActive(false);
    // Below the normal view's 10: the fever view is followed because it is the one shown, not
    // because it ranks higher.
    fever->priority = 0;
    fever->Owner().SetActive(true);
    engine.Frame(kFrame);
    const glm::vec3 firstStep = CameraPosition();
    // The views are about 6.93 apart, so a linear blend would move about 0.115 in its first frame.
    // The limit of 0.01 passes only with an eased start.
    EXPECT_LT(glm::distance(firstStep, normalPosition), 0.01f);
    Run(29);
    const glm::vec3 halfway = CameraPosition();
    ExpectNear(halfway, (normalPosition + feverPosition) * 0.5f);

    // Back to the normal view before arriving: it starts from the half-way pose, no jump.
    fever->Owner().SetActive(false);
    normal->Owner().SetActive(true);
    engine.Frame(kFrame);
    // About 3.46 is left to go, and a linear first step would be about 0.058. Staying under 0.01
    // shows both that there is no jump and that the easing starts afresh.
    EXPECT_LT(glm::distance(CameraPosition(), halfway), 0.01f);
    Run(60);
    ExpectNear(CameraPosition(), normalPosition);

    // With no view the camera stays where code puts it, and blends from there to the next.
    normal->Owner().SetActive(false);
    engine.Frame(kFrame);
    EXPECT_EQ(camera->FollowedView(), nullptr);
    camera->GetTransform().SetPosition({-5.f, 0.f, 0.f});
    // This frame must leave the position just set alone, which shows that a camera without a view
    // is not written to.
    engine.Frame(kFrame);
    ExpectNear(CameraPosition(), {-5.f, 0.f, 0.f});
    normal->Owner().SetActive(true);
    engine.Frame(kFrame);
    // The way back is about 12.25 long, further than between the two views, hence the wider limit;
    // a linear first step would be about 0.2.
    EXPECT_LT(glm::distance(CameraPosition(), {-5.f, 0.f, 0.f}), 0.02f);
    Run(60);
    ExpectNear(CameraPosition(), normalPosition);
}

TEST_F(CameraViewTest, BlendTimesCutsAndTies) {
    struct Case {
        const char* what;
        float cameraBlend;
        // A negative time leaves the camera's blendTime in force, as the first case shows. Zero is
        // a time of its own and means a cut.
        float viewBlend;
        bool cut;  // else it arrives after half a second
    };
    const Case cases[] = {
        {"a camera blend of 0 cuts", 0.f, -1.f, true},
        {"the view's own time wins", 1.f, 0.5f, false},
        {"a view's 0 cuts", 1.f, 0.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fever->Owner().SetActive(false);
        // Undoes the previous case. The way back may take a full second under the camera blend
        // that case left behind, and 70 frames outlast it.
        Run(70);
        ExpectNear(CameraPosition(), normalPosition);
        camera->blendTime = c.cameraBlend;
        fever->blendTime = c.viewBlend;
        fever->Owner().SetActive(true);
        if (!c.cut) {
            // Half a second is 30 frames: after 29 the camera is still short of the view, and
            // after 31 it has arrived. A cut gets the single frame below.
            Run(29);
            EXPECT_GT(glm::distance(CameraPosition(), feverPosition), 1e-3f);
            Run(1);
        }
        Run(1);
        ExpectNear(CameraPosition(), feverPosition);
    }

    // Of two views of equal priority the one shown last is taken.
    camera->blendTime = 0.f;
    // Both views are shown here, the fever view more recently. Hiding and showing the normal view
    // makes it the latest, even with no frame run in between.
    fever->priority = normal->priority;
    engine.Frame(kFrame);
    EXPECT_EQ(camera->FollowedView(), fever);
    normal->Owner().SetActive(false);
    normal->Owner().SetActive(true);
    engine.Frame(kFrame);
    EXPECT_EQ(camera->FollowedView(), normal);
    ExpectNear(CameraPosition(), normalPosition);
}

TEST_F(CameraViewTest, AViewLooksAtItsTargetWhereverItMoves) {
    SceneObject& player = engine.CreateObject("Player");
    // The target overrides the view's own 20 degree pitch. For the first target, the origin, the
    // direction from (0, 5, -10) is about (0, -0.447, 0.894), reached within one frame.
    normal->lookAt = &player.GetTransform();
    for (const glm::vec3 target : {glm::vec3(0.f), glm::vec3(3.f, 1.f, 2.f)}) {
        player.GetTransform().SetPosition(target);
        engine.Frame(kFrame);
        const glm::vec3 toTarget = glm::normalize(target - normalPosition);
        ExpectNear(camera->GetTransform().Forward(), toTarget);
        // Seen by the camera, the target is in the middle of the screen.
        const glm::vec3 screen = camera->WorldToScreenPoint(target);
        ExpectNear(glm::vec3(screen.x, screen.y, 0.f), glm::vec3(camera->ScreenSize() * 0.5f, 0.f),
                   1e-2f);
    }
}

TEST_F(CameraViewTest, TheShakeAddsOnTopOfTheBlendedPoseAndLeavesItExactly) {
    engine.Frame(kFrame);
    fever->Owner().SetActive(true);
    auto& shake = camera->Owner().Add<host::CameraImpulseListener>();
    shake.AddImpulse(host::ImpulseSignal{}, 1.f);
    float largest = 0.f;
    for (int i = 0; i < 10; ++i) {
        engine.Frame(kFrame);
        // The listener's offset is already part of the camera's position, so taking it away gives
        // back the pose the blend alone produced.
        const glm::vec3 blended = CameraPosition() - shake.Offset();
        largest = std::max(largest, glm::length(shake.Offset()));
        // The offset lies in the camera's own x-y plane.
        EXPECT_NEAR(glm::dot(shake.Offset(), camera->GetTransform().Forward()), 0.f, 1e-5f);
        // Under the shake, the blend goes on as if there were none.
        const float eased = host::Evaluate(camera->blendEase, camera->BlendProgress());
        ExpectNear(blended, glm::mix(normalPosition, feverPosition, eased));
    }
    // Without this the checks above would also pass for a shake that never moved the camera.
    EXPECT_GT(largest, 0.01f);
    // 70 frames since the switch: the blend is over and the impulse has run out. The tight
    // tolerance below shows that no offset is left behind in the position.
    Run(60);
    EXPECT_EQ(shake.ActiveImpulses(), 0u);
    ExpectNear(CameraPosition(), feverPosition, 1e-5f);
}

TEST_F(CameraViewTest, ScreenAndWorldRoundTripAtTheBlendedPose) {
    engine.Frame(kFrame);
    fever->Owner().SetActive(true);
    // 20 of 60 frames put the progress at about a third, so the conversions are tried at a pose
    // that belongs to neither view.
    Run(20);
    ASSERT_GT(camera->BlendProgress(), 0.2f);
    ASSERT_LT(camera->BlendProgress(), 0.8f);
    for (const glm::vec3 screen : {glm::vec3(360.f, 640.f, 1.f), glm::vec3(10.f, 1200.f, 7.5f),
                                   glm::vec3(700.f, 30.f, 30.f)}) {
        const glm::vec3 world = camera->ScreenToWorldPoint(screen);
        // The point is as far in front of the camera as asked.
        EXPECT_NEAR(glm::dot(world - CameraPosition(), camera->GetTransform().Forward()), screen.z,
                    1e-3f);
        ExpectNear(camera->WorldToScreenPoint(world), screen, 2e-2f);
    }
}

}  // namespace
