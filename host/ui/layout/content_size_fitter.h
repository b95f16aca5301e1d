#pragma once

#include "host/core/component.h"
#include "host/ui/layout/driven_properties.h"
#include "host/ui/layout/layout_element.h"

namespace host {

class LayoutRect;

// Sizes its own rectangle, per axis, to the min or preferred size that the layout elements on
// its object report (a label's text, a group's children), keeping the anchors. It runs in the
// layout pass before the groups on its object, so they lay out in the new size.
class ContentSizeFitter : public Component, public ILayoutSelfController {
    HOST_TYPE(ContentSizeFitter, Component)
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return m_HorizontalFit; }
    void SetHorizontalFit(FitMode value) { SetProperty(m_HorizontalFit, value); }
    FitMode VerticalFit() const { return m_VerticalFit; }
    void SetVerticalFit(FitMode value) { SetProperty(m_VerticalFit, value); }

    void OnSetLayoutHorizontal() override;
    void OnSetLayoutVertical() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;
    void OnSizeChanged() override;

    // A new layout pass for its rectangle, while it is active and enabled.
    void SetDirty();

  protected:
    // Authored.
    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;

  private:
    void SetProperty(FitMode& field, FitMode value);
    void HandleSelfFittingAlongAxis(int axis);

    DrivenPropertiesTracker m_Tracker;
};

}  // namespace host
