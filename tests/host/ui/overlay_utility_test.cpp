/*
 * Checks how a world point turns into an anchored position for a rectangle on an overlay canvas.
 * The fixture builds the canvas and marker, the tests add the cameras they need and run a frame,
 * and the results are compared with pixels of the 1080x1920 screen. Until a test moves the marker,
 * the expected anchor is the screen point with z set to 0.
 */
#include "host/ui/overlay_utility.h"

#include <gtest/gtest.h>

#include "host/core/transform.h"
#include "host/view/camera.h"
#include "tests/host/ui/ui_test_support.h"

namespace {

using host::OverlayUtility;
using ui_testing::Near;

// A marker rectangle pivoted at the bottom left corner of an overlay canvas, so that its local
// plane has the screen's pixels.
struct OverlayUtilityTest : ui_testing::UiTest {
    host::Canvas& canvas = MakeCanvas("Canvas");
    host::LayoutRect& marker = Box("Marker", &RectOf(canvas), {100, 100});

    void Frame() { engine.Frame(1.f / 60.f); }
};

TEST_F(OverlayUtilityTest, TheAnchorLiesUnderTheWorldPointAsTheCameraSeesIt) {
    auto& main = engine.CreateObject("Main Camera").Add<host::Camera>();
    auto& side = engine.CreateObject("Side Camera").Add<host::Camera>();
    side.isMain = false;
    side.GetTransform().SetPosition({2.f, 0.f, 0.f});
    Frame();

    const glm::vec3 ahead = main.GetTransform().Position() + main.GetTransform().Forward() * 10.f;
    // With no camera passed, the main one is used. A point on its axis lands at the screen's
    // centre: 1080 / 2 = 540 and 1920 / 2 = 960.
    EXPECT_TRUE(Near(OverlayUtility::GetOverlayAnchorPosition(ahead, marker),
                     glm::vec3(540.f, 960.f, 0.f), 0.05f));

    const glm::vec3 off = ahead + main.GetTransform().Right() * 2.f + glm::vec3(0.f, 1.f, 0.f);
    for (const host::Camera* camera :
         {static_cast<const host::Camera*>(&main), static_cast<const host::Camera*>(&side)}) {
        const glm::vec3 screen = camera->WorldToScreenPoint(off);
        EXPECT_TRUE(Near(OverlayUtility::GetOverlayAnchorPosition(off, marker, camera),
                         glm::vec3(screen.x, screen.y, 0.f), 0.05f));
    }

    // Moving the marker moves its plane's origin; a transform stands for its world position.
    marker.SetAnchoredPosition({40.f, 60.f});
    host::Transform& target = engine.CreateObject("Target").GetTransform();
    target.SetPosition(ahead);
    // The result is measured from the marker's new origin: 540 - 40 = 500 and 960 - 60 = 900.
    EXPECT_TRUE(Near(OverlayUtility::GetOverlayAnchorPosition(target, marker),
                     glm::vec3(500.f, 900.f, 0.f), 0.05f));
}

TEST_F(OverlayUtilityTest, WithoutACameraTheAnchorIsTheOrigin) {
    Frame();
    EXPECT_EQ(OverlayUtility::GetOverlayAnchorPosition(glm::vec3(1.f, 2.f, 3.f), marker),
              glm::vec3(0.f));
}

}  // namespace
