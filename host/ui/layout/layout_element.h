#pragma once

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

}  // namespace host
