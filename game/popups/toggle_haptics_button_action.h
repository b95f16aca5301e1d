#pragma once

#include "host/core/event.h"
#include "ui/buttons/button_action.h"

namespace host {
class Label;
}

// Switches haptics on and off; its label shows the state, also when it changes elsewhere.
class ToggleHapticsButtonAction : public ButtonAction {
    HOST_TYPE(ToggleHapticsButtonAction, ButtonAction)
  public:
    // Authored.
    host::Ref<host::Label> label;

    void OnEnable() override;
    void OnDisable() override;
    void Execute() override;

  private:
    void UpdateState();
    void Instance_OnToggle(host::Object* sender, const host::EventArgs& args);
};
