/*
 * Runs the base action, then flips the menu of the referenced page if there is one.
 */
#include "ui/layouts/master_detail_toggle_button_action.h"

#include "host/core/fields.h"

HOST_DEFINE_TYPE(MasterDetailToggleButtonAction, "MasterDetailToggleButtonAction",
                 [](auto& t) { t.Field("layout", &MasterDetailToggleButtonAction::layout); })

void MasterDetailToggleButtonAction::Execute() {
    ButtonAction::Execute();
    if (layout) layout->ToggleMenu();
}
