#include "host/ui/layout_rect.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "host/core/scene_data.h"
#include "host/view/camera.h"
#include "tests/host/ui/ui_test_support.h"

using host::LayoutRect;
using host::RectEdge;
using ui_testing::Near;

namespace {

// Counts the size-change steps of its object.
class SizeProbe : public host::Component {
    HOST_TYPE(SizeProbe, host::Component)
  public:
    int changes = 0;
    void OnSizeChanged() override { ++changes; }
};
HOST_DEFINE_TYPE(SizeProbe, "LayoutRectTest.SizeProbe", host::NoFields)

struct LayoutRectTest : ui_testing::UiTest {
    // A 400 x 200 parent with its pivot and anchors at the screen's bottom left.
    LayoutRect& parent = Box("Parent", nullptr, {400.f, 200.f});
};

TEST_F(LayoutRectTest, AnchorsPivotAndSizeAgainstHandComputedValues) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        glm::vec2 localPosition, rectMin, size;
    };
    const Case cases[] = {
        // Stretched over the parent with a 10 margin all round.
        {"stretch",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {200, 100},
         {-190, -90},
         {380, 180}},
        // Pinned to the top right corner by its own top right corner.
        {"corner", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {50, 30}, {390, 195}, {-50, -30}, {50, 30}},
        // A column over the left quarter, pivot at its bottom left, lifted by 8.
        {"column", {0, 0}, {0.25f, 1}, {0, 0}, {0, 8}, {0, -16}, {0, 8}, {0, 0}, {100, 184}},
        // Centred with the default anchors.
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {30, -20},
         {60, 40},
         {230, 80},
         {-30, -20},
         {60, 40}},
    };
    for (const Case& c : cases) {
        LayoutRect& rect = Rect(c.name, &parent);
        rect.SetPivot(c.pivot);
        rect.SetPlacement(c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta);
        EXPECT_TRUE(Near(glm::vec2(rect.LocalPosition()), c.localPosition)) << c.name;
        EXPECT_TRUE(Near(rect.LocalRect().min, c.rectMin)) << c.name;
        EXPECT_TRUE(Near(rect.Size(), c.size)) << c.name;
    }
}

TEST_F(LayoutRectTest, AParentResizeMovesAndResizesItsChildrenAndRunsTheirSizeSteps) {
    LayoutRect& stretch = Rect("Stretch", &parent);
    stretch.SetPlacement({0, 0}, {1, 1}, {0, 0}, {-20, -20});
    LayoutRect& corner = Rect("Corner", &parent);
    corner.SetPivot({1, 1});
    corner.SetPlacement({1, 1}, {1, 1}, {-10, -5}, {50, 30});
    LayoutRect& inner = Rect("Inner", &stretch);  // stretched inside the stretched child
    inner.SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& stretchProbe = stretch.Owner().Add<SizeProbe>();
    auto& cornerProbe = corner.Owner().Add<SizeProbe>();
    auto& innerProbe = inner.Owner().Add<SizeProbe>();

    parent.SetSize({600.f, 300.f});
    EXPECT_TRUE(Near(stretch.Size(), {580, 280}));
    EXPECT_TRUE(Near(glm::vec2(stretch.LocalPosition()), {300, 150}));
    EXPECT_TRUE(Near(inner.Size(), {580, 280}));
    EXPECT_TRUE(Near(glm::vec2(corner.LocalPosition()), {590, 295}));
    EXPECT_EQ(stretchProbe.changes, 1);
    EXPECT_EQ(innerProbe.changes, 1);
    EXPECT_EQ(cornerProbe.changes, 0);  // moved, same size

    // Sizes along one axis keep the anchors; the size delta takes up the difference.
    stretch.SetSizeAlongAxis(host::kHorizontal, 100.f);
    EXPECT_EQ(stretch.SizeDelta(), glm::vec2(-500.f, -20.f));
    EXPECT_EQ(stretch.AnchorMax(), glm::vec2(1.f, 1.f));
    EXPECT_TRUE(Near(stretch.Size(), {100, 280}));
}

TEST_F(LayoutRectTest, InsetFromAParentEdge) {
    struct Case {
        RectEdge edge;
        float inset, size;
        glm::vec2 min, max;  // of the child, in the parent's plane
    };
    const Case cases[] = {
        {RectEdge::Left, 10, 50, {10, 50}, {60, 150}},
        {RectEdge::Right, 10, 50, {340, 50}, {390, 150}},
        {RectEdge::Top, 20, 40, {150, 140}, {250, 180}},
        {RectEdge::Bottom, 0, 40, {150, 0}, {250, 40}},
    };
    for (const Case& c : cases) {
        LayoutRect& rect = Rect("Child", &parent);  // 100 x 100, centred
        rect.SetInsetAndSizeFromParentEdge(c.edge, c.inset, c.size);
        const auto corners = rect.WorldCorners();
        EXPECT_TRUE(Near(glm::vec2(corners[0]), c.min)) << static_cast<int>(c.edge);
        EXPECT_TRUE(Near(glm::vec2(corners[2]), c.max)) << static_cast<int>(c.edge);
    }
}

TEST_F(LayoutRectTest, WorldCornersFollowTheParentsPose) {
    parent.SetLocalScale(glm::vec3(2.f));
    parent.SetAnchoredPosition({100.f, 50.f});
    LayoutRect& child = Rect("Child", &parent);
    child.SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
    const auto corners = child.WorldCorners();
    EXPECT_TRUE(Near(corners[0], {100, 50, 0}));
    EXPECT_TRUE(Near(corners[1], {100, 450, 0}));
    EXPECT_TRUE(Near(corners[2], {900, 450, 0}));
    EXPECT_TRUE(Near(corners[3], {900, 50, 0}));
}

TEST_F(LayoutRectTest, MovingTheObjectMovesItsAnchoredPositionAndAResizeKeepsIt) {
    LayoutRect& child = Rect("Child", &parent);
    child.SetLocalPosition({250.f, 100.f, 3.f});  // as a tween would
    EXPECT_TRUE(Near(child.AnchoredPosition(), {50, 0}));
    parent.SetSize({600.f, 200.f});
    EXPECT_TRUE(Near(child.LocalPosition(), {350, 100, 3}));
}

TEST_F(LayoutRectTest, ATurnOrANewScaleKeepsTheAnchoredPositionAndEveryMoveStillCounts) {
    LayoutRect& child = Rect("Child", &parent);  // centred at (200, 100)
    child.SetLocalPosition({250.f, 100.f, 0.f});
    child.SetLocalScale(glm::vec3(1.1f));
    child.SetLocalRotation(glm::angleAxis(0.3f, glm::vec3(0, 0, 1)));
    child.SetLocalPosition({250.f, 100.f, 5.f});  // in depth only
    EXPECT_TRUE(Near(child.AnchoredPosition(), {50, 0}));
    // A resize places it at (350, 100): a move back to where it stood before is a move.
    parent.SetSize({600.f, 200.f});
    child.SetLocalPosition({250.f, 100.f, 5.f});
    EXPECT_TRUE(Near(child.AnchoredPosition(), {-50, 0}));
    child.SetLocalScale(glm::vec3(1.f));
    parent.SetSize({400.f, 200.f});
    EXPECT_TRUE(Near(child.LocalPosition(), {150, 100, 5}));
}

TEST_F(LayoutRectTest, ReparentingKeepsTheWorldPositionOrTheLocalOne) {
    LayoutRect& other = Box("Other", nullptr, {100.f, 100.f});
    other.SetAnchoredPosition({500.f, 500.f});
    LayoutRect& child = Rect("Child", &parent);
    child.SetAnchoredPosition({10.f, 0.f});  // at (210, 100)

    child.SetParent(&other, true);
    EXPECT_TRUE(Near(child.Position(), {210, 100, 0}));
    // Anchored at the new parent's centre (550, 550).
    EXPECT_TRUE(Near(child.AnchoredPosition(), {-340, -450}));
    other.SetSize({200.f, 100.f});  // moves the centre by 50
    EXPECT_TRUE(Near(child.Position(), {260, 100, 0}));

    // The local position (260 - 500, 100 - 500) stays; anchored at the old parent's centre.
    child.SetParent(&parent, false);
    EXPECT_TRUE(Near(child.LocalPosition(), {-240, -400, 0}));
    EXPECT_TRUE(Near(child.AnchoredPosition(), {-440, -500}));
}

TEST_F(LayoutRectTest, RectanglesReadFromSceneDataArePlacedWhenCreated) {
    host::SceneData::BuildScene(host::Json::parse(R"({"objects": [
        {"name": "Panel", "ui": true, "components": [
            {"type": "LayoutRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "sizeDelta": [300, 100]}],
         "children": [
            {"name": "Bar", "ui": true, "components": [
                {"type": "LayoutRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
                 "anchoredPosition": [0, -10], "sizeDelta": [0, 20]}]}]}]})"));
    host::SceneObject* bar = engine.ActiveScene().Find("Panel/Bar");
    ASSERT_NE(bar, nullptr);
    LayoutRect& rect = *host::RectOf(*bar);
    EXPECT_TRUE(Near(rect.Size(), {300, 20}));
    EXPECT_TRUE(Near(glm::vec2(rect.LocalPosition()), {0, 90}));
}

TEST_F(LayoutRectTest, ScreenPointsIntoTheLocalPlane) {
    LayoutRect& child = Rect("Child", &parent);  // centred at (200, 100), 100 x 100
    child.SetLocalScale(glm::vec3(2.f));
    // Overlay: world x and y are pixels.
    EXPECT_TRUE(Near(*child.ScreenPointToLocalPoint({260.f, 80.f}, nullptr), {30, -10}));
    EXPECT_TRUE(child.ContainsScreenPoint({290.f, 10.f}, nullptr));
    EXPECT_FALSE(child.ContainsScreenPoint({310.f, 100.f}, nullptr));

    // Edge-on to the screen: no point.
    child.SetLocalRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
    EXPECT_FALSE(child.ScreenPointToLocalPoint({200.f, 100.f}, nullptr).has_value());

    // Seen through a camera: a 2 x 2 panel 10 in front of it, tilted a little.
    host::SceneObject& eye = engine.CreateObject("Camera");
    auto& camera = eye.Add<host::Camera>();
    LayoutRect& panel = Rect("Panel");
    panel.SetSize({2.f, 2.f});
    panel.SetPosition({0.f, 0.f, 10.f});
    panel.SetLocalRotation(glm::angleAxis(glm::radians(20.f), glm::vec3(1, 0, 0)));
    const glm::vec2 centre = glm::vec2(camera.WorldToScreenPoint({0.f, 0.f, 10.f}));
    EXPECT_TRUE(Near(*panel.ScreenPointToLocalPoint(centre, &camera), {0, 0}));
    const glm::vec3 corner = panel.WorldCorners()[2];
    EXPECT_TRUE(
        Near(*panel.ScreenPointToLocalPoint(glm::vec2(camera.WorldToScreenPoint(corner)), &camera),
             {1, 1}));
    // Behind the camera: no point.
    panel.SetPosition({0.f, 0.f, -10.f});
    EXPECT_FALSE(panel.ScreenPointToLocalPoint(centre, &camera).has_value());
}

}  // namespace
