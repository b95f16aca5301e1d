#pragma once

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/ui/events/pointer_handlers.h"
#include "host/ui/widgets/input_field.h"
#include "host/ui/widgets/scroll_view.h"

// Lets a drag that starts on an input field scroll the scroll view around it, while a tap
// still edits the field: the drag goes on to the scroll view and keeps the field switched off
// until the next tap.
class ScrollInputFieldFixer : public host::Component,
                              public host::BeginDragHandler,
                              public host::DragHandler,
                              public host::EndDragHandler,
                              public host::PointerClickHandler {
    HOST_TYPE(ScrollInputFieldFixer, host::Component)
  public:
    void OnStart() override;
    void OnBeginDrag(host::PointerRecord& pointer) override;
    void OnDrag(host::PointerRecord& pointer) override;
    void OnEndDrag(host::PointerRecord& pointer) override;
    void OnPointerClick(host::PointerRecord& pointer) override;

  private:
    bool Ready() const { return _scrollView && _input; }

    host::Ref<host::ScrollView> _scrollView;
    host::Ref<host::InputField> _input;
    bool _isDragging = false;
};
