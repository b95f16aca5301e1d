#include "host/ui/widgets/scroll_view.h"

#include <gtest/gtest.h>

#include "host/ui/widgets/button.h"
#include "tests/host/ui/events/pointer_test_support.h"

namespace {

// A 600 x 800 view at (100, 100) over a 600 x 2000 list that starts at its top, with a
// button in the list's first row.
struct ScrollViewTest : ui_testing::PointerTest {
    host::Image& frame = Panel("Scroll", *canvas, {100, 100}, {600, 800});
    host::ScrollView& view = frame.Owner().Add<host::ScrollView>();
    host::LayoutRect& list = Box("Content", frame, {0, 0}, {600, 2000});
    host::Image& item = Panel("Item", list, {0, 1800}, {600, 200});
    host::Button& button = item.Owner().Add<host::Button>();
    int clicks = 0;
    std::vector<glm::vec2> reported;

    ScrollViewTest() {
        list.SetPivot({0, 1});
        list.SetPlacement({0, 1}, {0, 1}, {0, 0}, {600, 2000});
        view.content = &list;
        view.horizontal = false;
        button.onClick.AddListener(this, [this] { ++clicks; });
        view.onValueChanged.AddListener(this, [this](glm::vec2 p) { reported.push_back(p); });
    }
    float Y() const { return view.VerticalNormalizedPosition(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

TEST_F(ScrollViewTest, ADragMovesTheContentAndClicksNothing) {
    EXPECT_FLOAT_EQ(Y(), 1.f);  // at the top
    view.inertia = false;
    // Pressed on the button; the drag takes over past the threshold (the content follows
    // the pointer from there on).
    DragAlong({400, 850}, {400, 1150}, 6);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(list.AnchoredPosition().y, 250.f);
    EXPECT_FLOAT_EQ(Y(), 1.f - 250.f / 1200.f);
    ASSERT_FALSE(reported.empty());
    EXPECT_FLOAT_EQ(reported.back().y, Y());

    // The first row is now above the viewport: clipped, so a tap there reaches nothing.
    Tap({400, 950});
    EXPECT_EQ(clicks, 0);

    view.SetVerticalNormalizedPosition(0.f);  // the bottom
    EXPECT_FLOAT_EQ(list.AnchoredPosition().y, 1200.f);
    Frame();
    EXPECT_FLOAT_EQ(reported.back().y, 0.f);
    view.SetNormalizedPosition({0.f, 0.5f});
    EXPECT_FLOAT_EQ(Y(), 0.5f);
}

TEST_F(ScrollViewTest, ATapOnAnItemInsideStillClicksIt) {
    Tap({400, 850});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, AFlickGlidesOnAndSlowsDown) {
    DragAlong({400, 300}, {400, 600}, 3);  // 100 pixels a frame
    const float released = list.AnchoredPosition().y;
    EXPECT_GT(view.Velocity().y, 1000.f);
    Frame();
    const float step1 = list.AnchoredPosition().y - released;
    Frame();
    const float step2 = list.AnchoredPosition().y - released - step1;
    EXPECT_GT(step1, 0.f);
    EXPECT_LT(step2, step1);
    Frames(600);  // it comes to rest, inside the list
    EXPECT_EQ(view.Velocity(), glm::vec2(0.f));
    EXPECT_GE(Y(), 0.f);
    EXPECT_LE(Y(), 1.f);
}

TEST_F(ScrollViewTest, PulledPastAnEdgeItStretchesThenSpringsBack) {
    view.inertia = false;
    Press({400, 300});
    MoveTo({400, 250});
    MoveTo({400, 50});  // 200 pixels past the threshold, down from the top
    const float pulled = list.AnchoredPosition().y;
    EXPECT_LT(pulled, 0.f);
    EXPECT_GT(pulled, -200.f);  // less than the finger moved
    Release({400, 50});
    Frames(60);
    EXPECT_NEAR(list.AnchoredPosition().y, 0.f, 0.5f);
    EXPECT_NEAR(Y(), 1.f, 1e-3f);

    view.movementType = host::ScrollView::MovementType::Clamped;
    DragAlong({400, 300}, {400, 50}, 5);
    EXPECT_NEAR(list.AnchoredPosition().y, 0.f, 1e-3f);
}

TEST_F(ScrollViewTest, TheWheelScrollsByItsSensitivity) {
    MoveTo({400, 500});
    In().QueueScroll({0, -1});  // down
    Frame();
    EXPECT_FLOAT_EQ(list.AnchoredPosition().y, view.scrollSensitivity);
    In().QueueScroll({0, 2});  // back up, past the top: it springs back
    Frames(60);
    EXPECT_NEAR(list.AnchoredPosition().y, 0.f, 0.5f);
}

}  // namespace
