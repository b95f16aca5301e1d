#pragma once

#include <glm/vec2.hpp>

#include "host/core/component.h"
#include "host/core/event.h"
#include "host/core/template.h"
#include "host/ui/widgets/scroll_view.h"
#include "ui/scroll/scroll_event_args.h"

using OnScrollEvent = host::Event<ScrollEventArgs>;

// Moves the children of its object into a fresh copy of a scroll view at start-up, and passes
// that scroll view's position changes on as OnScroll.
class WrapInScrollView : public host::Component {
    HOST_TYPE(WrapInScrollView, host::Component)
  public:
    void OnCreate() override;

    // The copy made in the creation step (the wrapper's only child from then on).
    host::ScrollView* ScrollView() const { return scrollView_.Get(); }

    OnScrollEvent OnScroll;
    // Authored: its root carries the scroll view, its content lies at "Viewport/Content".
    host::Template<host::ScrollView> scrollViewTemplate;

  private:
    void ScrollView_OnValueChanged(glm::vec2 position);

    host::Ref<host::ScrollView> scrollView_;
};
