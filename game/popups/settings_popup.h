#pragma once

#include "ui/popups/popup_controller.h"

// The settings popup; the game is paused while it is shown.
class SettingsPopup : public PopupController<SettingsPopup> {
    HOST_TYPE(SettingsPopup, PopupController<SettingsPopup>)
  protected:
    void OnWillShow() override;
    void OnDidHide() override;
};
