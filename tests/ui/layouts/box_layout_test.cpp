/*
 * Checks that a vertical or horizontal box gives its panel the preferred size of its contents
 * along one axis, and drives that axis only while it is enabled. Each test builds a panel under
 * the fixture's root and adds the box last. A frame has to run before a size or a driven flag is
 * read, since the layout pass happens there.
 */
#include "ui/layouts/box_layout.h"

#include <gtest/gtest.h>

#include "host/ui/layout/layout_element.h"
#include "host/ui/layout/linear_layout_group.h"
#include "tests/host/ui/ui_test_support.h"

namespace {

struct BoxLayoutTest : ui_testing::UiTest {
    host::LayoutRect& root = Rect("Root");

    // A child whose layout element prefers `size`.
    void Child(host::LayoutRect& panel, glm::vec2 size) {
        host::LayoutRect& child = Rect("Child", &panel);
        auto& element = child.Owner().Add<host::LayoutElement>();
        element.SetPreferredWidth(size.x);
        element.SetPreferredHeight(size.y);
    }
};

TEST_F(BoxLayoutTest, ABoxTakesItsPreferredSizeAlongItsAxisOnly) {
    struct Case {
        bool vertical;
        bool withGroup;
        glm::vec2 size;
    };
    // The children add up along the box's axis: 100 + 200 gives 300, while the other axis keeps
    // the panel's own 200. Without a group nothing reports a preferred size, so the box's axis
    // shrinks to 0.
    for (const Case& c : {Case{true, true, {200, 300}}, Case{false, true, {300, 200}},
                          Case{true, false, {200, 0}}, Case{false, false, {0, 200}}}) {
        SCOPED_TRACE(testing::Message() << "vertical " << c.vertical << " group " << c.withGroup);
        // Anchors apart: the box's size must win over them.
        host::LayoutRect& panel = Rect("Panel", &root);
        panel.SetPlacement({0.2f, 0.2f}, {0.4f, 0.3f}, {0.f, 0.f}, {0.f, 0.f});
        panel.SetSize({200.f, 200.f});
        if (c.withGroup) {
            if (c.vertical) {
                panel.Owner().Add<host::VerticalLayoutGroup>();
            } else {
                panel.Owner().Add<host::HorizontalLayoutGroup>();
            }
            Child(panel, {100, 100});
            Child(panel, {200, 200});
        }
        if (c.vertical) {
            panel.Owner().Add<VerticalBox>();
        } else {
            panel.Owner().Add<HorizontalBox>();
        }
        engine.Frame();
        EXPECT_TRUE(ui_testing::Near(panel.Size(), c.size));
        // The cases share one root, so the panel goes before the next one is built.
        engine.RemoveNow(panel.Owner());
    }
}

TEST_F(BoxLayoutTest, DisablingABoxReleasesItsSizeAndKeepsIt) {
    host::LayoutRect& panel = Rect("Panel", &root);
    panel.Owner().Add<host::VerticalLayoutGroup>();
    Child(panel, {100, 120});
    auto& box = panel.Owner().Add<VerticalBox>();
    engine.Frame();
    EXPECT_TRUE(Any(panel.Driven() & host::DrivenProperties::SizeDeltaY));
    EXPECT_FALSE(Any(panel.Driven() & host::DrivenProperties::SizeDeltaX));
    box.SetEnabled(false);
    // The driven flag is read after another frame, while the height stays at the 120 the child
    // preferred.
    engine.Frame();
    EXPECT_FALSE(Any(panel.Driven() & host::DrivenProperties::SizeDeltaY));
    EXPECT_NEAR(panel.Size().y, 120.f, 1e-3f);
}

}  // namespace
