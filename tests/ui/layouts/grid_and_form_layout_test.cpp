/*
 * Checks the cell sizes, positions and reported heights of three layout helpers: a grid whose
 * cells follow the group's width, a resizer that feeds cell sizes to the host's grid, and a
 * two-column form. The tests share one group, 410 wide unless a test resizes it, and fill it with
 * children through one helper. Places are measured from the group's top left corner, so the
 * expected numbers read like rows and columns. A frame runs the layout, except for the resizer,
 * whose results are read straight after each change.
 */
#include <gtest/gtest.h>

#include "host/ui/layout/grid_layout_group.h"
#include "host/ui/layout/layout_element.h"
#include "host/ui/layout/layout_rebuilder.h"
#include "host/ui/layout/layout_utility.h"
#include "tests/host/ui/ui_test_support.h"
#include "ui/layouts/form_layout_group.h"
#include "ui/layouts/grid_layout_resizer.h"
#include "ui/layouts/vertical_grid_layout_group.h"

namespace {

struct GridAndFormTest : ui_testing::UiTest {
    host::LayoutRect& root = Rect("Root");
    host::LayoutRect& group = Box("Group", &root, {410, 1000});

    // The default of -1 adds no layout element, so the child states no preference; 0 would still
    // add one.
    std::vector<host::LayoutRect*> Children(int n, float preferredHeight = -1.f) {
        std::vector<host::LayoutRect*> out;
        for (int i = 0; i < n; ++i) {
            host::LayoutRect& child = Rect("Child" + std::to_string(i), &group);
            if (preferredHeight >= 0.f) {
                child.Owner().Add<host::LayoutElement>().SetPreferredHeight(preferredHeight);
            }
            out.push_back(&child);
        }
        return out;
    }
    // A child's left and top edges from the group's left and top edges.
    glm::vec2 Place(const host::LayoutRect& child) const {
        // The local position is that of the child's pivot; adding the rect's minimum gives its
        // lower left corner in the group's space.
        const glm::vec2 min = glm::vec2(child.LocalPosition()) + child.LocalRect().min;
        const host::LayoutRect::Rect own = group.LocalRect();
        // Local y grows upwards, so the distance from the top is the group's upper edge less the
        // child's upper edge.
        return {min.x - own.min.x, own.Max().y - (min.y + child.Size().y)};
    }
    float ReportedHeight() const { return host::LayoutUtility::GetPreferredHeight(group); }
};

TEST_F(GridAndFormTest, VerticalGridCellsFollowTheWidthAndRowsMakeTheHeight) {
    auto& grid = group.Owner().Add<VerticalGridLayoutGroup>();
    grid.SetColumns(3);
    grid.SetSpacing({10, 10});
    grid.SetCellAspectRatio(1.5f);
    auto children = Children(7);
    engine.Frame();
    // Two gaps of 10 leave 390 of the 410, a third of which is 130. The ratio is height over
    // width: 130 * 1.5 = 195.
    EXPECT_FLOAT_EQ(grid.GetCellWidth(), 130.f);
    EXPECT_FLOAT_EQ(grid.GetCellHeight(), 195.f);
    // Seven children need three rows: 3 * 195 + 2 * 10 = 605.
    EXPECT_FLOAT_EQ(ReportedHeight(), 605.f);
    struct Case {
        int child;
        glm::vec2 place;
    };
    // Child 4 is in the second column of the second row: 130 + 10 = 140 across and 195 + 10 = 205
    // down.
    for (const Case& c :
         {Case{0, {0, 0}}, Case{2, {280, 0}}, Case{4, {140, 205}}, Case{6, {0, 410}}}) {
        SCOPED_TRACE(c.child);
        EXPECT_TRUE(ui_testing::Near(children[static_cast<size_t>(c.child)]->Size(), {130, 195}));
        EXPECT_TRUE(ui_testing::Near(Place(*children[static_cast<size_t>(c.child)]), c.place));
    }
}

TEST_F(GridAndFormTest, AShortGridRowIsAlignedAndAnEmptyGridReportsPaddingLessSpacing) {
    auto& grid = group.Owner().Add<VerticalGridLayoutGroup>();
    grid.SetColumns(3);
    grid.SetSpacing({10, 10});
    grid.SetPadding({0, 0, 20, 20});
    engine.Frame();
    // The gaps are counted as rows less one, so with no rows the 20 + 20 of padding loses one
    // spacing of 10.
    EXPECT_FLOAT_EQ(ReportedHeight(), 40.f - 10.f);

    grid.SetChildAlignment(host::ChildAlignment::UpperCenter);
    auto children = Children(2);
    engine.Frame();
    // Two cells of the three-column width, 270 together, in the middle of 410.
    EXPECT_TRUE(ui_testing::Near(Place(*children[0]), {70, 20}));
    // The second cell starts one cell and one gap after the first: 70 + 130 + 10 = 210. The 20
    // down is the top padding.
    EXPECT_TRUE(ui_testing::Near(Place(*children[1]), {210, 20}));
    EXPECT_FLOAT_EQ(children[0]->Size().x, 130.f);
}

TEST_F(GridAndFormTest, GridResizerSetsTheHostGridsCellsWheneverItsSizeChanges) {
    group.SetSize({300, 500});
    auto& grid = group.Owner().Add<host::GridLayoutGroup>();
    grid.SetPadding({10, 10, 0, 0});
    grid.SetConstraint(host::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(2);
    grid.SetSpacing({20, 5});
    auto& resizer = group.Owner().Add<GridLayoutResizer>();
    resizer.UpdateLayout();
    // Padding of 20 and one gap of 20 leave 260 of the 300, or 130 for each of two columns; the
    // cells are square until a ratio is set.
    EXPECT_TRUE(ui_testing::Near(grid.CellSize(), {130, 130}));
    group.SetSize({400, 500});
    // No frame or explicit update comes between: the new size alone gives (400 - 40) / 2 = 180.
    EXPECT_TRUE(ui_testing::Near(grid.CellSize(), {180, 180}));
    resizer.SetCellAspectRatio(0.5f);
    EXPECT_TRUE(ui_testing::Near(grid.CellSize(), {180, 90}));
}

TEST_F(GridAndFormTest, FormPutsLabelsLeftAndFieldsRightInRowsOfTheTallestChild) {
    group.SetSize({500, 1000});
    auto& form = group.Owner().Add<FormLayoutGroup>();
    auto children = Children(5, 40.f);
    // One taller child is enough to make the rows 60 high, even the row that does not hold it.
    children[1]->Owner().Get<host::LayoutElement>()->SetPreferredHeight(60.f);
    engine.Frame();
    struct Case {
        int child;
        float x, width, top;
    };
    // Of the 500, labels take the first 150 and fields the last 300, which leaves a gap of 50. An
    // odd count leaves the last label alone in the third row.
    for (const Case& c : {Case{0, 0, 150, 0}, Case{1, 200, 300, 0}, Case{2, 0, 150, 60},
                          Case{3, 200, 300, 60}, Case{4, 0, 150, 120}}) {
        SCOPED_TRACE(c.child);
        const host::LayoutRect& child = *children[static_cast<size_t>(c.child)];
        EXPECT_TRUE(ui_testing::Near(Place(child), {c.x, c.top}));
        EXPECT_TRUE(ui_testing::Near(child.Size(), {c.width, 60}));
    }
    // The height counts the children's heights as the pass found them: final one pass later.
    EXPECT_FLOAT_EQ(ReportedHeight(), 3 * 100.f);  // the children's size before the pass
    form.verticalGap = 10.f;
    // The gap is written straight to a field, so the test asks for the rebuild itself.
    host::LayoutRebuilder::MarkForRebuild(group);
    engine.Frame();
    EXPECT_FLOAT_EQ(ReportedHeight(), 3 * 60.f + 2 * 10.f);
    // Two rows and two gaps lie above the last label: 2 * (60 + 10) = 140.
    EXPECT_TRUE(ui_testing::Near(Place(*children[4]), {0, 140}));
}

TEST_F(GridAndFormTest, AnEmptyFormReportsPaddingLessTheRowGap) {
    auto& form = group.Owner().Add<FormLayoutGroup>();
    form.verticalGap = 5.f;
    form.SetPadding({0, 0, 10, 10});
    engine.Frame();
    // As in the empty grid, zero rows count as minus one gap: 20 - 5 = 15.
    EXPECT_FLOAT_EQ(ReportedHeight(), 20.f - 5.f);
}

}  // namespace
