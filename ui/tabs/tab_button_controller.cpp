/*
 * Turns a toggle's value changes into a selection event, raised for on and not for off, so
 * deselecting a tab stays silent to listeners of OnSelect.
 */
#include "ui/tabs/tab_button_controller.h"

#include "host/core/fields.h"

HOST_DEFINE_TYPE(TabButtonController, "TabButtonController",
                 [](auto& t) { t.Field("toggle", &TabButtonController::toggle); })

void TabButtonController::SetIsOn(bool on) {
    if (toggle && toggle->IsOn() != on) toggle->SetIsOn(on);
}

void TabButtonController::OnCreate() {
    Component::OnCreate();
    if (toggle) toggle->onValueChanged.AddListener(this, &TabButtonController::OnValueChanged);
}

void TabButtonController::OnValueChanged(bool on) {
    if (on) OnSelect.Raise(this, host::EventArgs::Empty);
}
