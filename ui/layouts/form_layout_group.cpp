/*
 * Reports the form's height and places its children in two columns. The input step sizes the form
 * from the children's current heights, while SetLayout gives each row the largest preferred
 * height, so the two agree once the children have been resized.
 */
#include "ui/layouts/form_layout_group.h"

#include <algorithm>

#include "host/core/fields.h"
#include "host/ui/layout/layout_utility.h"
#include "host/ui/layout_rect.h"

HOST_DEFINE_TYPE(FormLayoutGroup, "FormLayoutGroup", [](auto& t) {
    t.Field("labelWidth", &FormLayoutGroup::labelWidth);
    t.Field("horizontalGap", &FormLayoutGroup::horizontalGap);
    t.Field("verticalGap", &FormLayoutGroup::verticalGap);
})

void FormLayoutGroup::OnLayoutInputVertical() {
    // The children's current heights: a form whose children change height reports its final
    // height in the pass after the one that resized them.
    float tallest = 0.f;
    for (const host::LayoutRect* child : RectChildren())
        tallest = std::max(tallest, child->Size().y);
    // Rounds up, so a last label without a field still gets a row: 5 children make 3 rows.
    const int rows = static_cast<int>((RectChildren().size() + 1) / 2);
    const float height = static_cast<float>(m_Padding.Vertical()) +
                         static_cast<float>(rows) * tallest +
                         static_cast<float>(rows - 1) * verticalGap;
    SetLayoutInputForAxis(height, height, height, host::kVertical);
}

void FormLayoutGroup::SetLayout(int axis) {
    // With an inner width of 1000 and the default fractions, labels are 300 wide and fields start
    // 400 in and are 600 wide. The two fractions must add up to less than 1 for fields to keep a
    // positive width.
    const float inner = OwnRect().Size().x - static_cast<float>(m_Padding.Horizontal());
    float rowHeight = 0.f;
    for (const host::LayoutRect* child : RectChildren()) {
        rowHeight =
            std::max(rowHeight, host::LayoutUtility::GetPreferredSize(*child, host::kVertical));
    }
    const auto& children = RectChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        host::LayoutRect& child = *children[i];
        // Even indexes are labels and odd ones fields: child 3 is the field of row 1.
        const bool label = i % 2 == 0;
        const float row = static_cast<float>(i / 2);
        if (axis == host::kHorizontal) {
            const float x = static_cast<float>(m_Padding.left) +
                            (label ? 0.f : inner * (labelWidth + horizontalGap));
            const float width =
                label ? inner * labelWidth : inner * (1.f - labelWidth - horizontalGap);
            SetChildAlongAxis(child, host::kHorizontal, x, width);
        } else {
            // Row 2, with rows 40 high and a gap of 10, starts 100 below the top padding.
            const float top = static_cast<float>(m_Padding.top) + row * (rowHeight + verticalGap);
            SetChildAlongAxis(child, host::kVertical, top, rowHeight);
        }
    }
}
