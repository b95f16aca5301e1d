#pragma once

#include "host/core/component.h"

namespace host {

// What a component on a UI object reports to the layout pass about its object's size. Each
// value is per axis; a negative value means "no opinion" and is passed over. When several
// components on one object report, the highest priority wins (see LayoutUtility).
//
// The layout pass first runs OnLayoutInputHorizontal on every element, children before their
// parents, so that an element can gather its children's sizes; the vertical values are asked
// for only after the widths have been set, as wrapping text needs.
class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual void OnLayoutInputHorizontal() {}
    virtual void OnLayoutInputVertical() {}
    virtual float MinWidth() const { return -1.f; }
    virtual float PreferredWidth() const { return -1.f; }
    virtual float FlexibleWidth() const { return -1.f; }
    virtual float MinHeight() const { return -1.f; }
    virtual float PreferredHeight() const { return -1.f; }
    virtual float FlexibleHeight() const { return -1.f; }
    virtual int LayoutPriority() const { return 0; }
};

// A component that sets layout rectangles in the layout pass, parents before their children:
// first every horizontal step, then (after the vertical inputs) every vertical one.
class ILayoutController {
  public:
    virtual ~ILayoutController() = default;
    virtual void OnSetLayoutHorizontal() = 0;
    virtual void OnSetLayoutVertical() = 0;
};

// A controller of its object's children (layout groups): a rebuild request inside it is a
// request for the topmost such group above.
class ILayoutGroup : public ILayoutController {};

// A controller of its own rectangle (size fitters); it runs before the groups on its object.
class ILayoutSelfController : public ILayoutController {};

// An object whose rectangle layout groups leave alone when it says so.
class ILayoutIgnorer {
  public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

// Authored sizes for the layout pass that override what the object's other elements report
// (a label's text, an image's sprite): it reports at priority 1 by default, and a value left
// at -1 leaves that axis to the others. It can also take its object out of its parent's group.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
    HOST_TYPE(LayoutElement, Component)
  public:
    bool IgnoreLayout() const override { return ignoreLayout; }
    void SetIgnoreLayout(bool value) { Change(ignoreLayout, value); }
    float MinWidth() const override { return minWidth; }
    void SetMinWidth(float value) { Change(minWidth, value); }
    float MinHeight() const override { return minHeight; }
    void SetMinHeight(float value) { Change(minHeight, value); }
    float PreferredWidth() const override { return preferredWidth; }
    void SetPreferredWidth(float value) { Change(preferredWidth, value); }
    float PreferredHeight() const override { return preferredHeight; }
    void SetPreferredHeight(float value) { Change(preferredHeight, value); }
    float FlexibleWidth() const override { return flexibleWidth; }
    void SetFlexibleWidth(float value) { Change(flexibleWidth, value); }
    float FlexibleHeight() const override { return flexibleHeight; }
    void SetFlexibleHeight(float value) { Change(flexibleHeight, value); }
    int LayoutPriority() const override { return layoutPriority; }
    void SetLayoutPriority(int value) { Change(layoutPriority, value); }

    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;

    // Authored.
    bool ignoreLayout = false;
    float minWidth = -1.f;
    float minHeight = -1.f;
    float preferredWidth = -1.f;
    float preferredHeight = -1.f;
    float flexibleWidth = -1.f;
    float flexibleHeight = -1.f;
    int layoutPriority = 1;

  private:
    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void SetDirty();
};

}  // namespace host
