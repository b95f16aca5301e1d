/*
 * Turns a child count, a cell size and a constraint into a grid: the input steps report the space
 * the block needs, and the set steps size and place the children. The horizontal input must run
 * first, since the base class collects there the children that the later steps read. The vertical
 * input needs the group's width to be settled, because a flexible grid counts its columns from it.
 * Final positions on both axes are written in the vertical set step, when width and height are
 * both known.
 */
#include "host/ui/layout/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "host/core/fields.h"
#include "host/ui/layout_rect.h"

namespace host {

HOST_DEFINE_TYPE(GridLayoutGroup, "GridLayoutGroup", [](auto& t) {
    t.Field("startCorner", &GridLayoutGroup::m_StartCorner);
    t.Field("startAxis", &GridLayoutGroup::m_StartAxis);
    t.Field("cellSize", &GridLayoutGroup::m_CellSize);
    t.Field("spacing", &GridLayoutGroup::m_Spacing);
    t.Field("constraint", &GridLayoutGroup::m_Constraint);
    t.Field("constraintCount", &GridLayoutGroup::m_ConstraintCount);
})

namespace {
// n / d rounded up, for n >= 0 and d >= 1.
int DivideRoundingUp(int n, int d) {
    // Seven children in lines of three give (7 + 2) / 3 = 3 lines; no children give 0.
    return (n + d - 1) / d;
}
}  // namespace

void GridLayoutGroup::OnValidate() {
    // The fields are registered by member pointer, so a value can arrive without passing the
    // setter's lower bound.
    m_ConstraintCount = std::max(1, m_ConstraintCount);
    LayoutGroup::OnValidate();
}

int GridLayoutGroup::CellsThatFit(int axis) const {
    const float step = m_CellSize[axis] + m_Spacing[axis];
    if (step <= 0.f) return INT_MAX;
    // With cells of 100, spacing 10 and 320 units inside the padding, (320 + 10 + 0.001) / 110
    // floors to 3; with 319 units it floors to 2.
    const float inner = OwnRect().Size()[axis] - static_cast<float>(m_Padding.AlongAxis(axis));
    // The last cell needs no spacing after it; a little slack keeps exact fits fitting.
    const float fit = std::floor((inner + m_Spacing[axis] + 0.001f) / step);
    return fit < 1.f ? 1 : fit >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(fit);
}

void GridLayoutGroup::OnLayoutInputHorizontal() {
    // Refills RectChildren and clears the tracker, so the count must be read after this call.
    LayoutGroup::OnLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    const int fixed = std::max(1, m_ConstraintCount);
    int minColumns = 1;
    int preferredColumns = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = fixed;
    } else if (m_Constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = DivideRoundingUp(count, fixed);
    } else {
        // A flexible grid can shrink to one column but prefers a roughly square block: 10 children
        // give ceil(3.16) = 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float padding = static_cast<float>(m_Padding.Horizontal());
    const float step = m_CellSize.x + m_Spacing.x;
    // A step includes the spacing after its cell, and the last one is taken off again: three
    // columns of 100 with spacing 10 and padding 20 need 20 + 330 - 10 = 340. The flexible size of
    // -1 means no opinion.
    SetLayoutInputForAxis(padding + step * static_cast<float>(minColumns) - m_Spacing.x,
                          padding + step * static_cast<float>(preferredColumns) - m_Spacing.x, -1.f,
                          0);
}

void GridLayoutGroup::OnLayoutInputVertical() {
    const int count = static_cast<int>(RectChildren().size());
    const int fixed = std::max(1, m_ConstraintCount);
    int rows = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        rows = DivideRoundingUp(count, fixed);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        rows = fixed;
    } else {
        rows = DivideRoundingUp(count, CellsThatFit(0));
    }
    const float space = static_cast<float>(m_Padding.Vertical()) +
                        (m_CellSize.y + m_Spacing.y) * static_cast<float>(rows) - m_Spacing.y;
    // Minimum and preferred height are equal: the width is settled by now, and with it the number
    // of rows.
    SetLayoutInputForAxis(space, space, -1.f, 1);
}

void GridLayoutGroup::OnSetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::OnSetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const std::vector<LayoutRect*>& children = RectChildren();
    if (axis == 0) {
        // Every cell is the same size: set it once, with the anchors; positions come with
        // the vertical step, when the cells per line are known.
        for (LayoutRect* child : children) {
            m_Tracker.Add(*child, DrivenProperties::Anchors | DrivenProperties::AnchoredPosition |
                                      DrivenProperties::SizeDelta);
            child->SetPlacement({0.f, 1.f}, {0.f, 1.f}, child->AnchoredPosition(), m_CellSize);
        }
        return;
    }
    const int count = static_cast<int>(children.size());
    // The clamps below need an upper bound of at least 1, which an empty group would not give
    // them.
    if (count == 0) return;
    const int fixed = std::max(1, m_ConstraintCount);
    int cellsX = 1;
    int cellsY = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        cellsX = fixed;
        if (count > cellsX) cellsY = DivideRoundingUp(count, cellsX);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        cellsY = fixed;
        if (count > cellsY) cellsX = DivideRoundingUp(count, cellsY);
    } else {
        cellsX = CellsThatFit(0);
        cellsY = CellsThatFit(1);
    }

    const bool rowsFirst = m_StartAxis == Axis::Horizontal;
    // Cells per line and lines follow the start axis, not the constraint. Five children with four
    // fixed columns, filled column by column, have cellsY = 2 and so 3 lines; usedX drops from 4
    // to 3, and the block is aligned as three columns wide.
    const int perLine = rowsFirst ? cellsX : cellsY;
    const int lines = DivideRoundingUp(count, perLine);
    // The cells actually used, for aligning the block in the group.
    const int usedX = rowsFirst ? std::clamp(cellsX, 1, count) : std::clamp(cellsX, 1, lines);
    const int usedY = rowsFirst ? std::clamp(cellsY, 1, lines) : std::clamp(cellsY, 1, count);
    const glm::vec2 required{
        static_cast<float>(usedX) * m_CellSize.x + static_cast<float>(usedX - 1) * m_Spacing.x,
        static_cast<float>(usedY) * m_CellSize.y + static_cast<float>(usedY - 1) * m_Spacing.y};
    const glm::vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    // Relies on the order of the Corner values: odd ones are on the right, and the last two are at
    // the bottom. LowerLeft is 2, so 2 % 2 = 0 means left and 2 / 2 = 1 means bottom.
    const int corner = static_cast<int>(m_StartCorner);
    const bool fromRight = corner % 2 == 1;
    const bool fromBottom = corner / 2 == 1;

    for (int i = 0; i < count; ++i) {
        // With three cells per line and rows first, child 5 lands at x = 2, y = 1. Starting from
        // the right with usedX = 3 mirrors it to x = 3 - 1 - 2 = 0.
        int x = rowsFirst ? i % perLine : i / perLine;
        int y = rowsFirst ? i / perLine : i % perLine;
        if (fromRight) x = usedX - 1 - x;
        if (fromBottom) y = usedY - 1 - y;
        LayoutRect& child = *children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (m_CellSize.x + m_Spacing.x) * static_cast<float>(x),
                          m_CellSize.x);
        SetChildAlongAxis(child, 1, start.y + (m_CellSize.y + m_Spacing.y) * static_cast<float>(y),
                          m_CellSize.y);
    }
}

}  // namespace host
