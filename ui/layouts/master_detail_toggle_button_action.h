#pragma once

#include "host/core/ref.h"
#include "ui/buttons/button_action.h"
#include "ui/layouts/master_detail_layout.h"

// Opens and closes the menu of a master-detail page.
class MasterDetailToggleButtonAction : public ButtonAction {
    HOST_TYPE(MasterDetailToggleButtonAction, ButtonAction)
  public:
    void Execute() override;

    // Authored.
    host::Ref<MasterDetailLayout> layout;
};
