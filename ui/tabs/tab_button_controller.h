#pragma once

#include "host/core/component.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/ui/widgets/toggle.h"

// One tab of a tab strip: a toggle that reports when it is switched on.
class TabButtonController : public host::Component {
    HOST_TYPE(TabButtonController, host::Component)
  public:
    bool IsOn() const { return toggle && toggle->IsOn(); }
    // Writes the toggle only when it differs; the toggle then reports as usual.
    void SetIsOn(bool on);

    void OnCreate() override;

    // Authored.
    host::Ref<host::Toggle> toggle;
    // Raised with this tab as sender when its toggle is switched on.
    host::Event<> OnSelect;

  private:
    void OnValueChanged(bool on);
};
