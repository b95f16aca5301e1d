/*
 * Checks which screen points hit an image, first on an overlay canvas with clip rectangles above
 * the image, then on a canvas placed in the world and seen by a camera. The fixture nests the
 * image's item in a viewport, and the tests move, clip or scale that chain before asking again.
 */
#include "host/ui/graphic.h"

#include <gtest/gtest.h>

#include "host/ui/clip_rect.h"
#include "host/ui/image.h"
#include "host/view/camera.h"
#include "tests/host/ui/ui_test_support.h"

using host::LayoutRect;

namespace {

struct GraphicTest : ui_testing::UiTest {
    host::Canvas& canvas = MakeCanvas("Canvas");
    LayoutRect& viewport = Box("Viewport", &RectOf(canvas), {200.f, 200.f});
    LayoutRect& item = Box("Item", &viewport, {100.f, 100.f});
    host::Image& image = item.Owner().Add<host::Image>();
};

TEST_F(GraphicTest, HitTestsItsRectangleAndTheClipRectanglesAboveIt) {
    item.SetAnchoredPosition({150.f, 0.f});  // half out of the viewport, on the right
    // The item now spans x 150 to 250, so this point lies on its right edge, outside the viewport.
    // Without a clip the viewport doesn't limit hits.
    EXPECT_TRUE(image.HitTest({250.f, 50.f}, nullptr));
    EXPECT_FALSE(image.HitTest({50.f, 50.f}, nullptr));

    auto& clip = viewport.Owner().Add<host::ClipRect>();
    EXPECT_EQ(image.Clip(), &clip);
    EXPECT_TRUE(image.HitTest({180.f, 50.f}, nullptr));
    EXPECT_FALSE(image.HitTest({250.f, 50.f}, nullptr));

    // Clips nest: an inner one narrows what the outer one lets through.
    LayoutRect& inner = Box("Inner", &viewport, {170.f, 200.f});
    auto& innerClip = inner.Owner().Add<host::ClipRect>();
    // Passing true keeps the item where it is on screen, so the same points can be used. Inner is
    // 170 wide: 180 is now cut off and 160 still hits.
    item.SetParent(&inner, true);
    EXPECT_EQ(image.Clip(), &innerClip);
    EXPECT_EQ(innerClip.Enclosing(), &clip);
    EXPECT_FALSE(image.HitTest({180.f, 50.f}, nullptr));
    EXPECT_TRUE(image.HitTest({160.f, 50.f}, nullptr));

    // A disabled clip is passed over in the search upwards, so the outer one applies again and 180
    // hits.
    innerClip.SetEnabled(false);
    EXPECT_EQ(image.Clip(), &clip);
    EXPECT_TRUE(image.HitTest({180.f, 50.f}, nullptr));
}

TEST_F(GraphicTest, HitTestsAWorldSpaceCanvasThroughItsCamera) {
    host::SceneObject& eye = engine.CreateObject("Camera");
    auto& camera = eye.Add<host::Camera>();
    canvas.SetRenderMode(host::Canvas::RenderMode::WorldSpace);
    LayoutRect& root = RectOf(canvas);
    root.SetLocalScale(glm::vec3(0.01f));  // 1080 x 1920 units, 10.8 x 19.2 in the world
    root.SetPosition({0.f, 0.f, 20.f});
    EXPECT_EQ(canvas.EventCamera(), &camera);
    // Projecting the item's centre gives the screen point to test, so no pixel position is written
    // down. 200 pixels to the right of it must miss.
    const glm::vec3 itemCentre = item.TransformPoint({50.f, 50.f, 0.f});
    const glm::vec2 onItem = glm::vec2(camera.WorldToScreenPoint(itemCentre));
    EXPECT_TRUE(image.HitTest(onItem, canvas.EventCamera()));
    EXPECT_FALSE(image.HitTest(onItem + glm::vec2(200.f, 0.f), canvas.EventCamera()));
}

}  // namespace
