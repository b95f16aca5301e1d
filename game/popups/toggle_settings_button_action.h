#pragma once

#include "ui/buttons/button_action.h"

// Shows or hides the settings popup.
class ToggleSettingsButtonAction : public ButtonAction {
    HOST_TYPE(ToggleSettingsButtonAction, ButtonAction)
  public:
    void Execute() override;
};
