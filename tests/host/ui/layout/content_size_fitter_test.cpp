/*
 * Checks that a fitter sizes a box from what the content beside it reports. One test grows a
 * label's box as its text wraps, then fits its width too and switches the fitter off; the other
 * fits a vertical list at preferred and at minimum size. Changes only show after a frame, so each
 * step alters something, runs Frame and then reads the box.
 */
#include "host/ui/layout/content_size_fitter.h"

#include <gtest/gtest.h>

#include "host/ui/label.h"
#include "host/ui/layout/linear_layout_group.h"
#include "tests/host/ui/layout/layout_test_support.h"

namespace {

using Fit = host::ContentSizeFitter::FitMode;
using host::LayoutRect;

struct ContentSizeFitterTest : ui_testing::UiTest {
    void Frame() { engine.Frame(1.f / 60.f); }
};

TEST_F(ContentSizeFitterTest, ALabelsBoxGrowsWithItsWrappedText) {
    LayoutRect& box = Box("Message", nullptr, {300.f, 10.f});
    auto& label = box.Owner().Add<host::Label>();
    label.SetFontSize(30.f);
    label.SetText("Tap to slice!");
    auto& fitter = box.Owner().Add<host::ContentSizeFitter>();
    fitter.SetVerticalFit(Fit::PreferredSize);
    Frame();
    const float oneLine = box.Size().y;
    EXPECT_GT(oneLine, 30.f);
    EXPECT_LT(oneLine, 60.f);
    EXPECT_FLOAT_EQ(box.Size().x, 300.f) << "the other axis is left alone";
    EXPECT_TRUE(host::Any(box.Driven() & host::DrivenProperties::SizeDeltaY));

    label.SetText("Tap to slice! Cut everything that flies at you to earn coins.");
    Frame();
    EXPECT_FLOAT_EQ(box.Size().y, label.PreferredHeight());
    EXPECT_GT(box.Size().y, 2.5f * oneLine) << "three lines or more at 300 wide";
    EXPECT_LT(label.Layout().Glyphs().back().pen.y, label.Layout().Glyphs().front().pen.y)
        << "the text wraps inside the box";

    // The width has to settle before the height is measured: the box widens to the unwrapped text,
    // so within the same frame the height falls back to one line.
    fitter.SetHorizontalFit(Fit::PreferredSize);  // one line again, as wide as the text
    Frame();
    EXPECT_FLOAT_EQ(box.Size().x, label.PreferredWidth());
    EXPECT_NEAR(box.Size().y, oneLine, 0.01f);

    const glm::vec2 fitted = box.Size();
    fitter.SetEnabled(false);
    // Read before the next frame, so disabling must release the driven axes at once.
    EXPECT_FALSE(host::Any(box.Driven()));
    label.SetText("Go!");
    Frame();
    EXPECT_TRUE(ui_testing::Near(box.Size(), fitted)) << "a disabled fitter leaves its size";
}

TEST_F(ContentSizeFitterTest, AListGrowsWithItsItemsAtMinOrPreferredSize) {
    LayoutRect& list = Box("List", nullptr, {200.f, 0.f});
    auto& group = list.Owner().Add<host::VerticalLayoutGroup>();
    group.SetPadding({0, 0, 4, 6});
    group.SetSpacing(2.f);
    auto& fitter = list.Owner().Add<host::ContentSizeFitter>();
    fitter.SetVerticalFit(Fit::PreferredSize);
    for (int i = 0; i < 3; ++i)
        ui_testing::AddSizes(Rect("Item", &list), {{0, 20}, {0, 50}, {0, 0}});
    Frame();
    // Top padding, three items of 50, two gaps of 2 and bottom padding: 164. The list starts at
    // height 0, so all of it comes from the fitter.
    EXPECT_FLOAT_EQ(list.Size().y, 4 + 3 * 50 + 2 * 2 + 6);

    fitter.SetVerticalFit(Fit::MinSize);
    Frame();
    EXPECT_FLOAT_EQ(list.Size().y, 4 + 3 * 20 + 2 * 2 + 6);

    engine.RemoveNow(list.Owner().Child(0));
    Frame();
    // Removing an item also takes away one gap: 4 + 40 + 2 + 6 = 52.
    EXPECT_FLOAT_EQ(list.Size().y, 4 + 2 * 20 + 2 + 6);
}

}  // namespace
