/*
 * Derives a cell size from the group's width and column count, reports the height the rows need
 * and places the children. The height report and the placement both use GetCellWidth, so they
 * agree on the cell size. Placement takes two steps: the horizontal one fixes anchors and sizes,
 * and the vertical one sets positions on both axes.
 */
#include "ui/layouts/vertical_grid_layout_group.h"

#include <cmath>

#include "feedback/set_property_utility.h"
#include "host/core/fields.h"
#include "host/ui/layout_rect.h"

HOST_DEFINE_TYPE(VerticalGridLayoutGroup, "VerticalGridLayoutGroup", [](auto& t) {
    t.Field("m_Columns", &VerticalGridLayoutGroup::m_Columns);
    t.Field("m_CellAspectRatio", &VerticalGridLayoutGroup::m_CellAspectRatio);
    t.Field("m_Spacing", &VerticalGridLayoutGroup::m_Spacing);
})

namespace {

// Low bound first, as the authored data expects: with low above high the low bound wins.
int ClampLowFirst(int value, int low, int high) {
    if (value < low) return low;
    return value > high ? high : value;
}

// Divides as floats so that a part-filled row counts: 7 children in 3 columns need 3 rows. Callers
// pass Columns(), which is at least 1, so the division is defined.
int RowsFor(int children, int columns) {
    return static_cast<int>(std::ceil(static_cast<float>(children) / static_cast<float>(columns)));
}

}  // namespace

void VerticalGridLayoutGroup::SetColumns(int value) {
    if (SetPropertyUtility::SetStruct(m_Columns, value)) SetDirty();
}

void VerticalGridLayoutGroup::SetCellAspectRatio(float value) {
    if (SetPropertyUtility::SetStruct(m_CellAspectRatio, value)) SetDirty();
}

void VerticalGridLayoutGroup::SetSpacing(glm::vec2 value) {
    if (SetPropertyUtility::SetStruct(m_Spacing, value)) SetDirty();
}

// Padding and the gaps between columns come off first: width 340, padding 20, 3 columns and
// spacing 10 give (340 - 20 - 20) / 3 = 100.
float VerticalGridLayoutGroup::GetCellWidth() const {
    const float c = static_cast<float>(Columns());
    return (OwnRect().Size().x - static_cast<float>(m_Padding.Horizontal()) -
            (c - 1.f) * m_Spacing.x) /
           c;
}

void VerticalGridLayoutGroup::OnLayoutInputVertical() {
    const int rows = RowsFor(static_cast<int>(RectChildren().size()), Columns());
    // With cells 100 wide, ratio 0.5, 7 children in 3 columns, vertical padding 20 and spacing 10,
    // this is 20 + 150 + 20 = 190.
    const float height = static_cast<float>(m_Padding.Vertical()) +
                         GetCellWidth() * m_CellAspectRatio * static_cast<float>(rows) +
                         static_cast<float>(rows - 1) * m_Spacing.y;
    SetLayoutInputForAxis(height, height, -1.f, host::kVertical);
}

void VerticalGridLayoutGroup::SetCellsAlongAxis(int axis) {
    const glm::vec2 cell{GetCellWidth(), GetCellHeight()};
    const auto& children = RectChildren();
    if (axis == host::kHorizontal) {
        for (host::LayoutRect* child : children) {
            m_Tracker.Add(*child, host::DrivenProperties::Anchors |
                                      host::DrivenProperties::AnchoredPosition |
                                      host::DrivenProperties::SizeDelta);
            // Anchors each child to the top left corner and sizes it; the position is kept, as the
            // vertical step sets it.
            child->SetPlacement({0.f, 1.f}, {0.f, 1.f}, child->AnchoredPosition(), cell);
        }
        return;
    }
    const int n = static_cast<int>(children.size());
    const int c = Columns();
    const float rowsExact = static_cast<float>(n) / static_cast<float>(c);
    // The small subtraction keeps a rounding error just above a whole number from adding a row.
    const int cellCountY = static_cast<int>(std::ceil(rowsExact - 0.001f));
    // Columns beyond the child count are not measured: 2 children in 3 columns of 100 with spacing
    // 10 require 210, not 320, and the start offset follows from that.
    const int actualX = ClampLowFirst(c, 1, n);
    const int actualY = ClampLowFirst(cellCountY, 1, RowsFor(n, c));
    const glm::vec2 required{
        static_cast<float>(actualX) * cell.x + static_cast<float>(actualX - 1) * m_Spacing.x,
        static_cast<float>(actualY) * cell.y + static_cast<float>(actualY - 1) * m_Spacing.y};
    const float startX = GetStartOffset(host::kHorizontal, required.x);
    const float startY = GetStartOffset(host::kVertical, required.y);
    for (int i = 0; i < n; ++i) {
        // With 3 columns, child 4 lands in row 1, column 1; cells of 100 by 50 with spacing 10 put
        // it 110 right of and 60 below the start.
        const int row = i / c;
        const int column = i - row * c;
        host::LayoutRect& child = *children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, host::kHorizontal,
                          startX + (cell.x + m_Spacing.x) * static_cast<float>(column), cell.x);
        SetChildAlongAxis(child, host::kVertical,
                          startY + (cell.y + m_Spacing.y) * static_cast<float>(row), cell.y);
    }
}
