/*
 * Requests layout passes and, during a pass, resizes the box's own rectangle along the axis given
 * at construction. The horizontal input step clears the tracker for both kinds of box, and the
 * step matching the axis then records the driven size and applies it.
 */
#include "ui/layouts/box_layout.h"

#include "host/core/fields.h"
#include "host/ui/layout/layout_rebuilder.h"
#include "host/ui/layout/layout_utility.h"

HOST_DEFINE_TYPE(BoxLayout, "BoxLayout", host::NoFields)
HOST_DEFINE_TYPE(HorizontalBox, "HorizontalBox", host::NoFields)
HOST_DEFINE_TYPE(VerticalBox, "VerticalBox", host::NoFields)

void BoxLayout::OnEnable() {
    Component::OnEnable();
    SetDirty();
}

void BoxLayout::OnDisable() {
    m_Tracker.Clear();
    // Called directly, as SetDirty ignores a box that is not active and enabled.
    host::LayoutRebuilder::MarkForRebuild(Rect());
    Component::OnDisable();
}

void BoxLayout::SetDirty() {
    if (ActiveAndEnabled()) host::LayoutRebuilder::MarkForRebuild(Rect());
}

void BoxLayout::OnLayoutInputHorizontal() {
    // The pass runs the horizontal input first: the tracker is refilled once per pass.
    m_Tracker.Clear();
    HandleSelfFittingAlongAxis(host::kHorizontal);
}

void BoxLayout::OnLayoutInputVertical() {
    HandleSelfFittingAlongAxis(host::kVertical);
}

void BoxLayout::HandleSelfFittingAlongAxis(int axis) {
    // A vertical box therefore does nothing more in the horizontal step than clear its tracker.
    if (axis != axis_) return;
    host::LayoutRect& rect = Rect();
    m_Tracker.Add(rect, axis == host::kHorizontal ? host::DrivenProperties::SizeDeltaX
                                                  : host::DrivenProperties::SizeDeltaY);
    rect.SetSizeAlongAxis(axis, host::LayoutUtility::GetPreferredSize(rect, axis));
}
