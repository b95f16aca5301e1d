#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "host/core/component.h"
#include "host/ui/layout/driven_properties.h"
#include "host/ui/layout/layout_element.h"

namespace host {

class LayoutRect;

// Space kept free inside a group's rectangle, in whole units.
struct Padding {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    int AlongAxis(int axis) const { return axis == 0 ? Horizontal() : Vertical(); }
    bool operator==(const Padding&) const = default;
};

// Where children that do not fill a group sit in it.
enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The base of the components that lay out their object's children. Its horizontal input step
// collects the children that take part (active, with a layout rectangle, not ignoring layout),
// in sibling order; derived groups compute their sizes from that list and set the children
// along each axis with SetChildAlongAxis, which records what they drive. A group asks for a new
// pass when it is enabled or disabled, when its children change, and when its own size changes
// while no group above it sets that size.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
    HOST_TYPE(LayoutGroup, Component)
  public:
    const Padding& GetPadding() const { return m_Padding; }
    void SetPadding(const Padding& value) { SetProperty(m_Padding, value); }
    ChildAlignment GetChildAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(ChildAlignment value) { SetProperty(m_ChildAlignment, value); }

    // What it reports, as the last input steps computed it.
    float MinWidth() const override { return totalMinSize_.x; }
    float PreferredWidth() const override { return totalPreferredSize_.x; }
    float FlexibleWidth() const override { return totalFlexibleSize_.x; }
    float MinHeight() const override { return totalMinSize_.y; }
    float PreferredHeight() const override { return totalPreferredSize_.y; }
    float FlexibleHeight() const override { return totalFlexibleSize_.y; }
    int LayoutPriority() const override { return 0; }

    void OnLayoutInputHorizontal() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;
    void OnSizeChanged() override;
    void OnChildrenChanged() override;
    void OnAnimationApplied() override;

  protected:
    // The children taking part, as the last horizontal input step found them; valid during
    // the layout pass.
    const std::vector<LayoutRect*>& RectChildren() const { return rectChildren_; }
    LayoutRect& OwnRect() const;

    float GetTotalMinSize(int axis) const { return totalMinSize_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferredSize_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexibleSize_[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);

    // The fraction of free space before the children along an axis: 0, 0.5 or 1.
    float GetAlignmentOnAxis(int axis) const;
    // Where content of `requiredSpaceWithoutPadding` starts along an axis, from the group's
    // left or top edge, for the group's alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Anchors the child to the group's top left and puts its left (axis 0) or top (axis 1)
    // edge `pos` from the group's; with a size, also sets its size along the axis.
    void SetChildAlongAxis(LayoutRect& child, int axis, float pos);
    void SetChildAlongAxis(LayoutRect& child, int axis, float pos, float size);

    // A new layout pass for this group, while it is active and enabled.
    void SetDirty();
    // Stores a changed value and asks for a pass.
    template <class T>
    void SetProperty(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    // No group on the parent sets this group's size.
    bool IsRootLayoutGroup() const;

    DrivenPropertiesTracker m_Tracker;

    // Authored.
    Padding m_Padding;
    ChildAlignment m_ChildAlignment = ChildAlignment::UpperLeft;

  private:
    std::vector<LayoutRect*> rectChildren_;
    glm::vec2 totalMinSize_{0.f};
    glm::vec2 totalPreferredSize_{0.f};
    glm::vec2 totalFlexibleSize_{0.f};
};

// Padding is written as {"left": 0, "right": 0, "top": 0, "bottom": 0} (missing edges are 0),
// or as one number for all four edges.
template <>
struct FieldCodec<Padding> {
    static void Read(const Json& json, Padding& value, LoadContext&);
    static Json Write(const Padding& value);
};

}  // namespace host
