#pragma once

#include "ui/buttons/button_action.h"

namespace host {
class Label;
}

// Switches the game's sounds on and off (the "sound" preference, beside haptics); its label
// shows the state.
class ToggleSoundButtonAction : public ButtonAction {
    HOST_TYPE(ToggleSoundButtonAction, ButtonAction)
  public:
    // Authored.
    host::Ref<host::Label> label;

    void OnEnable() override;
    void Execute() override;

  private:
    void UpdateState();
};
