#pragma once

#include "host/core/component.h"
#include "host/ui/layout/driven_properties.h"
#include "host/ui/layout/layout_element.h"
#include "host/ui/layout_rect.h"

// A layout element that, in the layout pass, sets its own rectangle's size along one axis to
// the rectangle's preferred size (what the other elements on it report), so that a panel
// grows and shrinks with its content along that axis and leaves the other alone. It reports
// nothing itself.
//
// It is also a controller of its own rectangle, with nothing to do in the set-layout steps:
// that makes a rebuild request for a box alone on its object reach the layout pass.
class BoxLayout : public host::Component,
                  public host::ILayoutElement,
                  public host::ILayoutSelfController {
    HOST_TYPE(BoxLayout, host::Component)
  public:
    float MinWidth() const override { return 0.f; }
    float PreferredWidth() const override { return 0.f; }
    float FlexibleWidth() const override { return 0.f; }
    float MinHeight() const override { return 0.f; }
    float PreferredHeight() const override { return 0.f; }
    float FlexibleHeight() const override { return 0.f; }
    int LayoutPriority() const override { return 0; }

    void OnLayoutInputHorizontal() override;
    void OnLayoutInputVertical() override;
    void OnSetLayoutHorizontal() override {}
    void OnSetLayoutVertical() override {}

    void OnEnable() override;
    void OnDisable() override;
    void OnSizeChanged() override { SetDirty(); }
    // Asks for a layout pass, while active and enabled.
    void SetDirty();

  protected:
    explicit BoxLayout(int axis) : axis_(axis) {}
    // Acts on the box's own axis only.
    void HandleSelfFittingAlongAxis(int axis);
    host::LayoutRect& Rect() const { return static_cast<host::LayoutRect&>(GetTransform()); }

    host::DrivenPropertiesTracker m_Tracker;

  private:
    int axis_;
};

// Fits its width to its content.
class HorizontalBox : public BoxLayout {
    HOST_TYPE(HorizontalBox, BoxLayout)
  public:
    HorizontalBox() : BoxLayout(host::kHorizontal) {}
};

// Fits its height to its content.
class VerticalBox : public BoxLayout {
    HOST_TYPE(VerticalBox, BoxLayout)
  public:
    VerticalBox() : BoxLayout(host::kVertical) {}
};
