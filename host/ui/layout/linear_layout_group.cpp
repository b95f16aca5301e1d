/*
 * Measures and places children in a row or a column with one pair of routines, told apart by axis
 * and direction. CalcAlongAxis sums or maximizes the children's sizes and stores the group's
 * totals; SetChildrenAlongAxis then compares those totals with the group's actual size and hands
 * out the space. The totals of an axis must therefore be current before its children are placed.
 * Both routines take child sizes from GetChildSizes, so measuring and placing follow the same
 * control and expand settings.
 */
#include "host/ui/layout/linear_layout_group.h"

#include <algorithm>

#include "host/core/fields.h"
#include "host/ui/layout/layout_utility.h"
#include "host/ui/layout_rect.h"

namespace host {

HOST_DEFINE_TYPE(HorizontalOrVerticalLayoutGroup, "HorizontalOrVerticalLayoutGroup", [](auto& t) {
    t.Field("spacing", &HorizontalOrVerticalLayoutGroup::m_Spacing);
    t.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::m_ChildForceExpandWidth);
    t.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::m_ChildForceExpandHeight);
    t.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::m_ChildControlWidth);
    t.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::m_ChildControlHeight);
})
HOST_DEFINE_TYPE(HorizontalLayoutGroup, "HorizontalLayoutGroup", NoFields)
HOST_DEFINE_TYPE(VerticalLayoutGroup, "VerticalLayoutGroup", NoFields)

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(
    const LayoutRect& child, int axis) const {
    const bool control = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    const bool forceExpand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    ChildSizes sizes{};
    if (control) {
        sizes.min = LayoutUtility::GetMinSize(child, axis);
        sizes.preferred = LayoutUtility::GetPreferredSize(child, axis);
        sizes.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // With min equal to preferred, a child the group does not control keeps its full size in
        // the sums even when space is short.
        sizes.min = sizes.preferred = child.Size()[axis];
        sizes.flexible = 0.f;
    }
    // This also applies to uncontrolled children: their cell grows while they keep their size. A
    // larger flexible value, say 3, stays 3.
    if (forceExpand) sizes.flexible = std::max(sizes.flexible, 1.f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = static_cast<float>(m_Padding.AlongAxis(axis));
    // A row (false) on axis 1 or a column (true) on axis 0 is across the line; the other two
    // pairings run along it.
    const bool acrossTheLine = isVertical != (axis == 1);
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.f;
    for (const LayoutRect* child : RectChildren()) {
        const ChildSizes sizes = GetChildSizes(*child, axis);
        if (acrossTheLine) {
            totalMin = std::max(totalMin, sizes.min + padding);
            totalPreferred = std::max(totalPreferred, sizes.preferred + padding);
            totalFlexible = std::max(totalFlexible, sizes.flexible);
        } else {
            totalMin += sizes.min + m_Spacing;
            totalPreferred += sizes.preferred + m_Spacing;
            totalFlexible += sizes.flexible;
        }
    }
    // The loop adds a gap after each child, one too many: padding 20 and three children of 50 with
    // spacing 10 make 200, then 190. Without children no gap was added, so the total stays at the
    // padding.
    if (!acrossTheLine && !RectChildren().empty()) {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = OwnRect().Size()[axis];
    const bool control = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool acrossTheLine = isVertical != (axis == 1);

    if (acrossTheLine) {
        const float innerSize = size - static_cast<float>(m_Padding.AlongAxis(axis));
        for (LayoutRect* child : RectChildren()) {
            const ChildSizes sizes = GetChildSizes(*child, axis);
            // A flexible child fills the inner size, another takes up to its preferred size;
            // neither goes below its min.
            const float upTo = sizes.flexible > 0.f ? innerSize : sizes.preferred;
            // The min wins over the inner size: with 80 inside and a min of 100 the child gets 100
            // and overflows.
            const float required = std::max(sizes.min, std::min(innerSize, upTo));
            const float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // A child 40 wide in a cell of 200 with alignment 0.5 moves 80 into the cell.
                const float offsetInCell = (required - child->Size()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top);
    float flexibleMultiplier = 0.f;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.f) {
        // With no flexible child to absorb the surplus, the whole line shifts by the group's
        // alignment instead. This test also keeps the division below from dividing by zero.
        if (GetTotalFlexibleSize(axis) == 0.f) {
            pos = GetStartOffset(
                axis, GetTotalPreferredSize(axis) - static_cast<float>(m_Padding.AlongAxis(axis)));
        } else {
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    // Between min and preferred sizes when there is not room for every preferred size.
    float minToPreferred = 0.f;
    // Equal totals would divide by zero, and then min and preferred agree anyway. Example: two
    // children of min 50 and preferred 100 with spacing 10 total 110 and 210; a size of 160 gives
    // 0.5, so each gets 75 and the line fills 160.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minToPreferred = std::clamp(
            (size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
            0.f, 1.f);
    }
    for (LayoutRect* child : RectChildren()) {
        const ChildSizes sizes = GetChildSizes(*child, axis);
        float childSize = sizes.min + (sizes.preferred - sizes.min) * minToPreferred;
        childSize += sizes.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child->Size()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so an uncontrolled child still takes
        // up its whole share.
        pos += childSize + m_Spacing;
    }
}

void HorizontalLayoutGroup::OnLayoutInputHorizontal() {
    // The base class's horizontal step runs before this group's sums; the vertical step has no
    // such call.
    HorizontalOrVerticalLayoutGroup::OnLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::OnLayoutInputVertical() {
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::OnSetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::OnSetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::OnLayoutInputHorizontal() {
    HorizontalOrVerticalLayoutGroup::OnLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::OnLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::OnSetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::OnSetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

}  // namespace host
