#pragma once

#include "host/core/component.h"
#include "host/core/ref.h"

namespace host {
class Button;
}

// Sits beside a button and does one thing when it is clicked: Execute, the most derived
// override, on every click while this component is enabled.
class ButtonAction : public host::Component {
    HOST_TYPE(ButtonAction, host::Component)
  public:
    // Authored; when left empty, the button on the same scene object.
    host::Ref<host::Button> button;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;

    // Does nothing here; overrides call the base first.
    virtual void Execute() {}

  private:
    void FindButton();

    // The button the click listener went to, so that it comes off the same one.
    host::Ref<host::Button> listening_;
};
