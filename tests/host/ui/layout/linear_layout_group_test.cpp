/*
 * Checks how rows and columns place and size their children. A table of cases covers alignment,
 * expansion, flexible weights, shortage of room and children that keep their own sizes, each on a
 * 400 x 200 panel. Separate tests cover changes after the first layout, groups inside groups, and
 * groups built from scene data. Throughout, the children are set up first, a frame runs the
 * layout, and positions are then read from the parent's top left corner.
 */
#include "host/ui/layout/linear_layout_group.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/core/scene_data.h"
#include "host/ui/layout/layout_utility.h"
#include "tests/host/ui/layout/layout_test_support.h"

namespace {

using host::ChildAlignment;
using host::HorizontalOrVerticalLayoutGroup;
using host::LayoutRect;
using ui_testing::Placed;
using ui_testing::Sizes;

struct LinearLayoutGroupTest : ui_testing::UiTest {
    LayoutRect& panel = Box("Panel", nullptr, {400.f, 200.f});

    void Frame() { engine.Frame(1.f / 60.f); }
};

struct Case {
    std::string name;
    bool vertical;
    // Runs after the shared settings, so a case states only what differs from them.
    std::function<void(HorizontalOrVerticalLayoutGroup&)> configure;
    std::vector<Sizes> children;
    // One entry for each child, in the same order; the test indexes it by child, so it must not be
    // shorter than the list of children.
    std::vector<Placed> expected;
    // For the first row this is 10 + 100 + 10 + 50 + 10 = 180 wide, and the tallest child plus
    // padding, 50 + 10 = 60, high.
    glm::vec2 preferred;  // the group's own preferred size
};

// A row keeps padding (10 left and right, 5 top and bottom) and spacing 10 unless a case
// changes them; children report through layout elements.
const Case kCases[] = {
    {"PreferredSizesFromTheLeft",
     false,
     [](auto&) {},
     {{{0, 0}, {100, 50}, {0, 0}}, {{0, 0}, {50, 30}, {0, 0}}},
     {{10, 5, 100, 50}, {120, 5, 50, 30}},
     {180, 60}},
    {"CentredInTheFreeSpace",
     false,
     [](auto& g) { g.SetChildAlignment(ChildAlignment::MiddleCenter); },
     {{{0, 0}, {100, 50}, {0, 0}}, {{0, 0}, {50, 30}, {0, 0}}},
     {{120, 75, 100, 50}, {230, 85, 50, 30}},
     {180, 60}},
    {"ForceExpandSharesTheRestAndFillsAcross",
     false,
     [](auto& g) {
         // Padding, spacing and preferred widths leave 400 - 20 - 10 - 150 = 220, so each child
         // gains 110: 210 and 160. Across the row both fill the 190 between the paddings.
         g.SetChildForceExpandWidth(true);
         g.SetChildForceExpandHeight(true);
     },
     {{{0, 0}, {100, 50}, {0, 0}}, {{0, 0}, {50, 30}, {0, 0}}},
     {{10, 5, 210, 190}, {230, 5, 160, 190}},
     {180, 60}},
    {"FlexibleSizesShareTheRestByWeight",
     false,
     [](auto& g) {
         // The spare 300 is split 1 to 3, adding 75 and 225 to the preferred 50 of each child.
         g.SetPadding({});
         g.SetSpacing(0.f);
     },
     {{{0, 0}, {50, 10}, {1, 0}}, {{0, 0}, {50, 10}, {3, 0}}},
     {{0, 0, 125, 10}, {125, 0, 275, 10}},
     {100, 10}},
    {"TooLittleRoomGoesBetweenMinAndPreferred",
     false,
     [](auto& g) {
         // The minimums add up to 200 and the preferred widths to 600. A room of 400 is halfway
         // between, so each child gets halfway from 100 to 300.
         g.SetPadding({});
         g.SetSpacing(0.f);
     },
     {{{100, 0}, {300, 10}, {0, 0}}, {{100, 0}, {300, 10}, {0, 0}}},
     {{0, 0, 200, 10}, {200, 0, 200, 10}},
     {600, 10}},
    {"AColumnFromTheBottomRight",
     true,
     [](auto& g) {
         // The third padding value is the top. The content is 10 + 40 + 5 + 60 = 115 high, and the
         // spare 85 goes above it, so the first child starts at 10 + 85 = 95.
         g.SetPadding({0, 0, 10, 0});
         g.SetSpacing(5.f);
         g.SetChildAlignment(ChildAlignment::LowerRight);
     },
     {{{0, 0}, {100, 40}, {0, 0}}, {{0, 0}, {100, 60}, {0, 0}}},
     {{300, 95, 100, 40}, {300, 140, 100, 60}},
     {100, 115}},
    {"AColumnThatDoesNotControlSizesKeepsThemAndAlignsInTheCell",
     true,
     [](auto& g) {
         g.SetPadding({});
         g.SetSpacing(0.f);
         g.SetChildControlWidth(false);
         g.SetChildControlHeight(false);
         // Expansion enlarges the cells, not the children: cells of 90 and 110. The first child
         // sits at (90 - 40) / 2 = 25, the second at 90 + (110 - 60) / 2 = 115.
         g.SetChildForceExpandHeight(true);
         g.SetChildAlignment(ChildAlignment::MiddleCenter);
     },
     // Own sizes 80 x 40 and 60 x 60 (set below); each cell gets half the spare 100.
     {{}, {}},
     {{160, 25, 80, 40}, {170, 115, 60, 60}},
     {80, 100}},
};

// Kept apart from the plain fixture so that the tests below can use that one without a parameter.
class LinearLayoutGroupCases : public LinearLayoutGroupTest,
                               public ::testing::WithParamInterface<Case> {};

TEST_P(LinearLayoutGroupCases, PlacesTheChildren) {
    const Case& c = GetParam();
    HorizontalOrVerticalLayoutGroup* group;
    if (c.vertical) {
        group = &panel.Owner().Add<host::VerticalLayoutGroup>();
    } else {
        group = &panel.Owner().Add<host::HorizontalLayoutGroup>();
    }
    group->SetPadding({10, 10, 5, 5});
    group->SetSpacing(10.f);
    // Set explicitly because expansion would hand out the free space that the alignment and
    // preferred-size cases depend on.
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    c.configure(*group);
    // These sizes count only where the group does not control its children's sizes; elsewhere the
    // layout overwrites them.
    const glm::vec2 ownSizes[] = {{80.f, 40.f}, {60.f, 60.f}};
    std::vector<LayoutRect*> children;
    for (size_t i = 0; i < c.children.size(); ++i) {
        LayoutRect& child = Rect("Child" + std::to_string(i), &panel);
        child.SetSize(ownSizes[i % 2]);
        ui_testing::AddSizes(child, c.children[i]);
        children.push_back(&child);
    }
    Frame();
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(ui_testing::PlacedInParent(*children[i]), c.expected[i]) << "child " << i;
    EXPECT_TRUE(ui_testing::Near(glm::vec2(host::LayoutUtility::GetPreferredWidth(panel),
                                           host::LayoutUtility::GetPreferredHeight(panel)),
                                 c.preferred));
}

INSTANTIATE_TEST_SUITE_P(Table, LinearLayoutGroupCases, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return param.param.name; });

TEST_F(LinearLayoutGroupTest, FollowsChildrenComingGoingAndChangingAndItsOwnSize) {
    auto& group = panel.Owner().Add<host::VerticalLayoutGroup>();
    group.SetChildForceExpandHeight(false);
    LayoutRect& a = Rect("A", &panel);
    // The element is kept so that its preferred height can be changed later in the test.
    host::LayoutElement& aSizes = ui_testing::AddSizes(a, {{0, 0}, {0, 50}, {0, 0}});
    LayoutRect& b = Rect("B", &panel);
    ui_testing::AddSizes(b, {{0, 0}, {0, 30}, {0, 0}});
    LayoutRect& ignored = Rect("Ignored", &panel);
    ui_testing::AddSizes(ignored, {{0, 0}, {0, 70}, {0, 0}}).SetIgnoreLayout(true);
    ignored.SetSize({10.f, 10.f});
    Frame();
    // A's 50 puts B at 50. B reports no width of its own and still gets the panel's full 400.
    EXPECT_EQ(ui_testing::PlacedInParent(b), (Placed{0, 50, 400, 30}));
    EXPECT_TRUE(ui_testing::Near(ignored.Size(), {10, 10})) << "an ignoring child is left alone";
    EXPECT_TRUE(host::Any(b.Driven() & host::DrivenProperties::SizeDeltaY));
    EXPECT_FALSE(host::Any(ignored.Driven()));

    a.Owner().SetActive(false);
    Frame();
    EXPECT_EQ(ui_testing::PlacedInParent(b), (Placed{0, 0, 400, 30})) << "a hidden child";
    a.Owner().SetActive(true);
    // Showing A again and shrinking it are both picked up by a single frame, which leaves B at 20
    // rather than 50.
    aSizes.SetPreferredHeight(20.f);
    Frame();
    EXPECT_EQ(ui_testing::PlacedInParent(b), (Placed{0, 20, 400, 30}));

    b.SetSiblingIndex(0);
    Frame();
    EXPECT_EQ(ui_testing::PlacedInParent(a), (Placed{0, 30, 400, 20})) << "reordered";

    panel.SetSize({300.f, 200.f});
    Frame();
    EXPECT_EQ(ui_testing::PlacedInParent(a), (Placed{0, 30, 300, 20})) << "resized";

    engine.RemoveNow(b.Owner());
    Frame();
    EXPECT_EQ(ui_testing::PlacedInParent(a), (Placed{0, 0, 300, 20})) << "removed";

    group.SetEnabled(false);
    // No frame runs after the group is disabled, so the release has to be immediate.
    EXPECT_FALSE(host::Any(a.Driven())) << "a disabled group lets go";
    EXPECT_EQ(ui_testing::PlacedInParent(a), (Placed{0, 0, 300, 20})) << "and leaves things put";
}

TEST_F(LinearLayoutGroupTest, NestedGroupsSizeInnerGroupsByTheirContent) {
    // A column of two rows; each row's preferred height is its tallest child's.
    auto& column = panel.Owner().Add<host::VerticalLayoutGroup>();
    // Without this the rows would share the panel's spare height and their content would no longer
    // decide it.
    column.SetChildForceExpandHeight(false);
    column.SetSpacing(4.f);
    std::vector<LayoutRect*> rows;
    for (int r = 0; r < 2; ++r) {
        LayoutRect& row = Rect("Row" + std::to_string(r), &panel);
        row.Owner().Add<host::HorizontalLayoutGroup>().SetChildForceExpandHeight(false);
        for (int i = 0; i < 2; ++i) {
            LayoutRect& cell = Rect("Cell" + std::to_string(i), &row);
            // Heights are 20 and 30 in the first row, 30 and 40 in the second. The rows are
            // therefore 30 and 40 high, and the second starts at 30 + 4 = 34.
            ui_testing::AddSizes(cell,
                                 {{0, 0}, {50, 20.f + 10.f * static_cast<float>(r + i)}, {0, 0}});
        }
        rows.push_back(&row);
    }
    Frame();
    EXPECT_EQ(ui_testing::PlacedInParent(*rows[0]), (Placed{0, 0, 400, 30}));
    EXPECT_EQ(ui_testing::PlacedInParent(*rows[1]), (Placed{0, 34, 400, 40}));
    // The cells prefer 50 but split the row's 400 evenly, which shows that the width the column
    // gave the row reached its children.
    EXPECT_EQ(ui_testing::PlacedInParent(*host::RectOf(rows[1]->Owner().Child(1))),
              (Placed{200, 0, 200, 40}));
}

TEST_F(LinearLayoutGroupTest, GroupsAreAuthoredInSceneData) {
    host::SceneData::BuildScene(host::Json::parse(R"({"objects": [
        {"name": "List", "ui": true, "components": [
            {"type": "LayoutRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "sizeDelta": [300, 400]},
            {"type": "VerticalLayoutGroup", "padding": {"left": 5, "top": 8}, "spacing": 2,
             "childAlignment": 1, "childForceExpandHeight": false}],
         "children": [
            {"name": "Item", "ui": true, "components": [
                {"type": "LayoutRect"},
                {"type": "LayoutElement", "preferredHeight": 40}]}]}]})"));
    Frame();
    host::SceneObject* item = engine.ActiveScene().Find("List/Item");
    ASSERT_NE(item, nullptr);
    // Only left and top padding are given, so the item starts at (5, 8) and its width is 300 - 5 =
    // 295, with nothing taken off on the right.
    EXPECT_EQ(ui_testing::PlacedInParent(*host::RectOf(*item)), (Placed{5, 8, 295, 40}));
}

}  // namespace
