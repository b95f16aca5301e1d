#pragma once

#include "ui/buttons/button_action.h"

// Shows or hides the upgrades popup.
class ToggleUpgradesButtonAction : public ButtonAction {
    HOST_TYPE(ToggleUpgradesButtonAction, ButtonAction)
  public:
    void Execute() override;
};
