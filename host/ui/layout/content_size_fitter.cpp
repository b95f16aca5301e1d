/*
 * Writes the min or preferred size reported for its object into the object's rectangle, one axis
 * at a time. The horizontal call has to come first, since it clears the tracker for both axes and
 * the vertical call only adds to it. A change of mode, of size or of the enabled state marks the
 * rectangle for another layout pass.
 */
#include "host/ui/layout/content_size_fitter.h"

#include "host/core/fields.h"
#include "host/core/scene_object.h"
#include "host/ui/layout/layout_rebuilder.h"
#include "host/ui/layout/layout_utility.h"
#include "host/ui/layout_rect.h"

namespace host {

HOST_DEFINE_TYPE(ContentSizeFitter, "ContentSizeFitter", [](auto& t) {
    t.Field("horizontalFit", &ContentSizeFitter::m_HorizontalFit);
    t.Field("verticalFit", &ContentSizeFitter::m_VerticalFit);
})

void ContentSizeFitter::SetProperty(FitMode& field, FitMode value) {
    if (field == value) return;
    field = value;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    if (!ActiveAndEnabled()) return;
    if (LayoutRect* rect = RectOf(Owner())) LayoutRebuilder::MarkForRebuild(*rect);
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    const FitMode fit = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    LayoutRect* rect = RectOf(Owner());
    // An unconstrained axis is neither tracked nor resized, so its size stays as it was set
    // elsewhere.
    if (fit == FitMode::Unconstrained || !rect) return;
    m_Tracker.Add(*rect, axis == 0 ? DrivenProperties::SizeDeltaX : DrivenProperties::SizeDeltaY);
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                               : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeAlongAxis(axis, size);
}

void ContentSizeFitter::OnSetLayoutHorizontal() {
    m_Tracker.Clear();
    HandleSelfFittingAlongAxis(0);
}

void ContentSizeFitter::OnSetLayoutVertical() {
    // The width from the horizontal call is already in place, so a wrapped label reports its
    // height for that width.
    HandleSelfFittingAlongAxis(1);
}

void ContentSizeFitter::OnEnable() {
    Component::OnEnable();
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    m_Tracker.Clear();
    // SetDirty does nothing once the component is not active and enabled, so the rectangle is
    // marked directly.
    if (LayoutRect* rect = RectOf(Owner())) LayoutRebuilder::MarkForRebuild(*rect);
    Component::OnDisable();
}

void ContentSizeFitter::OnValidate() {
    Component::OnValidate();
    SetDirty();
}

void ContentSizeFitter::OnSizeChanged() {
    Component::OnSizeChanged();
    SetDirty();
}

}  // namespace host
