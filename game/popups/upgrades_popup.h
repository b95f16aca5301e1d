#pragma once

#include "ui/popups/popup_controller.h"

// The upgrades popup; the game is paused while it is shown.
class UpgradesPopup : public PopupController<UpgradesPopup> {
    HOST_TYPE(UpgradesPopup, PopupController<UpgradesPopup>)
  protected:
    void OnWillShow() override;
    void OnDidHide() override;
};
