/*
 * Runs one seven-cell grid through a table of settings and checks where three of the cells land
 * and what size the grid reports as preferred. The test body applies common settings first and
 * lets the case override them, then runs one frame so that layout places the cells. Cells 0, 4 and
 * 6 are enough to tell the start corner, the fill direction and the wrapping apart.
 */
#include "host/ui/layout/grid_layout_group.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/ui/layout/layout_utility.h"
#include "tests/host/ui/layout/layout_test_support.h"

namespace {

using Grid = host::GridLayoutGroup;
using host::LayoutRect;
using ui_testing::Placed;

struct Case {
    std::string name;
    std::function<void(Grid&)> configure;
    // Where children 0, 4 and 6 of seven go.
    Placed first, fifth, last;
    // Padding, cells and gaps, whatever the panel's real size: three columns and three rows give
    // 20 + 3 * 100 + 2 * 10 = 340 by 20 + 3 * 50 + 2 * 5 = 180.
    glm::vec2 preferred;
};

// A grid 400 x 300 with padding 10 all round, cells 100 x 50, spacing (10, 5), three columns
// unless a case says otherwise.
const Case kCases[] = {
    {"RowsFromTheUpperLeft",
     [](Grid&) {},
     {10, 10, 100, 50},
     {120, 65, 100, 50},
     {10, 120, 100, 50},
     {340, 180}},
    {"CentredBlock",
     [](Grid& g) { g.SetChildAlignment(host::ChildAlignment::UpperCenter); },
     {40, 10, 100, 50},
     {150, 65, 100, 50},
     {40, 120, 100, 50},
     {340, 180}},
    {"FromTheLowerRight",
     [](Grid& g) { g.SetStartCorner(Grid::Corner::LowerRight); },
     {230, 120, 100, 50},
     {120, 65, 100, 50},
     {230, 10, 100, 50},
     {340, 180}},
    {"ColumnsFirst",
     [](Grid& g) { g.SetStartAxis(Grid::Axis::Vertical); },
     {10, 10, 100, 50},
     {120, 65, 100, 50},
     {230, 10, 100, 50},
     {340, 180}},
    {"TwoFixedRows",
     [](Grid& g) {
         // Seven cells in two rows need four columns, so cell 4 starts the second row and cell 6
         // is its third, at x = 10 + 2 * 110 = 230. Preferred width is 20 + 4 * 100 + 3 * 10 =
         // 450, more than the panel has.
         g.SetConstraint(Grid::Constraint::FixedRowCount);
         g.SetConstraintCount(2);
     },
     {10, 10, 100, 50},
     {10, 65, 100, 50},
     {230, 65, 100, 50},
     {450, 125}},
    {"AsManyColumnsAsFit",
     [](Grid& g) {
         g.SetConstraint(Grid::Constraint::Flexible);
         // The preferred width does not use the four columns placed: 280 is three columns, 20 + 3
         // * 80 + 2 * 10. The height of 125 is that of the two rows placed.
         g.SetCellSize({80.f, 50.f});
     },
     // (380 + 10) / 90: four columns.
     {10, 10, 80, 50},
     {10, 65, 80, 50},
     {190, 65, 80, 50},
     {280, 125}},
};

struct GridLayoutGroupTest : ui_testing::UiTest, ::testing::WithParamInterface<Case> {
    LayoutRect& panel = Box("Panel", nullptr, {400.f, 300.f});
};

TEST_P(GridLayoutGroupTest, PlacesTheCells) {
    const Case& c = GetParam();
    auto& grid = panel.Owner().Add<Grid>();
    grid.SetPadding({10, 10, 10, 10});
    grid.SetCellSize({100.f, 50.f});
    grid.SetSpacing({10.f, 5.f});
    grid.SetConstraint(Grid::Constraint::FixedColumnCount);
    grid.SetConstraintCount(3);
    // Must come after the defaults above, or they would undo what the case sets.
    c.configure(grid);
    std::vector<LayoutRect*> cells;
    for (int i = 0; i < 7; ++i) {
        LayoutRect& cell = Rect("Cell" + std::to_string(i), &panel);
        cell.SetPivot({1.f, 0.f});  // any pivot: the cell's edges are what counts
        cells.push_back(&cell);
    }
    engine.Frame(1.f / 60.f);
    EXPECT_EQ(ui_testing::PlacedInParent(*cells[0]), c.first);
    EXPECT_EQ(ui_testing::PlacedInParent(*cells[4]), c.fifth);
    EXPECT_EQ(ui_testing::PlacedInParent(*cells[6]), c.last);
    EXPECT_TRUE(ui_testing::Near(glm::vec2(host::LayoutUtility::GetPreferredWidth(panel),
                                           host::LayoutUtility::GetPreferredHeight(panel)),
                                 c.preferred));
}

INSTANTIATE_TEST_SUITE_P(Table, GridLayoutGroupTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return param.param.name; });

}  // namespace
