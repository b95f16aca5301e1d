/*
 * Checks how several layout elements on one object combine into a single minimum, preferred and
 * flexible width. Each case adds its elements to a fresh rectangle and queries the utility
 * directly, without running a frame.
 */
#include "host/ui/layout/layout_utility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/ui/layout/layout_test_support.h"

namespace {

struct Element {
    int priority;
    float min, preferred, flexible;  // widths; -1 for no opinion
    bool enabled = true;
};

struct Case {
    std::string name;
    std::vector<Element> elements;
    float min, preferred, flexible;
};

// Each size is settled on its own: an element of -1 passes the question to the next priority,
// equal priorities give the largest value, and if nobody answers the result is 0. A preferred
// width of 50 under a minimum of 100 is raised to 100.
const Case kCases[] = {
    {"NothingReports", {}, 0, 0, 0},
    {"EqualPrioritiesTakeTheLargest", {{1, 10, 50, 1}, {1, 20, 80, 0}}, 20, 80, 1},
    {"TheHighestPriorityWins", {{2, 5, 30, 0}, {1, 20, 80, 2}}, 5, 30, 0},
    {"NoOpinionFallsToTheNextPriority", {{2, -1, -1, -1}, {1, 20, 80, 2}}, 20, 80, 2},
    {"PreferredIsNeverBelowMin", {{1, 100, 50, -1}}, 100, 100, 0},
    {"ADisabledElementCountsForNothing", {{3, 1, 1, 1, false}, {1, 20, 80, 2}}, 20, 80, 2},
};

struct LayoutUtilityTest : ui_testing::UiTest, ::testing::WithParamInterface<Case> {};

TEST_P(LayoutUtilityTest, ReportsPerAxisByPriority) {
    const Case& c = GetParam();
    host::LayoutRect& rect = Rect("Item");
    for (const Element& e : c.elements) {
        // All elements go on the same object, since the rule under test is how they compete there.
        auto& element =
            ui_testing::AddSizes(rect, {{e.min, -1}, {e.preferred, -1}, {e.flexible, -1}});
        element.SetLayoutPriority(e.priority);
        element.SetEnabled(e.enabled);
    }
    EXPECT_EQ(host::LayoutUtility::GetMinWidth(rect), c.min);
    EXPECT_EQ(host::LayoutUtility::GetPreferredWidth(rect), c.preferred);
    EXPECT_EQ(host::LayoutUtility::GetFlexibleWidth(rect), c.flexible);
    // The other axis has no opinion anywhere.
    EXPECT_EQ(host::LayoutUtility::GetPreferredHeight(rect), 0.f);
}

INSTANTIATE_TEST_SUITE_P(Table, LayoutUtilityTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return param.param.name; });

}  // namespace
