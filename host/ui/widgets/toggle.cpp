/*
 * Keeps an on/off flag, its graphic and its toggle group in step. Changes of state go through Set,
 * which may refuse, then updates the graphic, the group and last the listeners. joined_ is kept
 * apart from the authored group: disabling ends the registration but leaves the group to rejoin on
 * enabling.
 */
#include "host/ui/widgets/toggle.h"

#include "host/ui/events/pointer_record.h"
#include "host/ui/graphic.h"
#include "host/ui/widgets/toggle_group.h"

namespace host {

HOST_DEFINE_TYPE(Toggle, "Toggle", [](auto& t) {
    t.Field("isOn", &Toggle::isOn);
    t.Field("graphic", &Toggle::graphic);
    t.Field("group", &Toggle::group);
    t.Field("onValueChanged", &Toggle::onValueChanged);
})

void Toggle::OnEnable() {
    Control::OnEnable();
    ShowGraphic();
    SetGroup(group.Get());
}

void Toggle::SetCheckMark(Graphic* mark) {
    graphic = mark;
    ShowGraphic();
}

void Toggle::OnDisable() {
    Control::OnDisable();
    if (ToggleGroup* joined = joined_.Get()) joined->UnregisterToggle(*this);
    joined_ = nullptr;
}

void Toggle::SetGroup(ToggleGroup* value) {
    if (ToggleGroup* joined = joined_.Get(); joined && joined != value) {
        joined->UnregisterToggle(*this);
    }
    group = value;
    joined_ = nullptr;
    // While inactive, only the choice of group is stored; OnEnable calls this again to register.
    if (!value || !ActiveAndEnabled()) return;
    value->RegisterToggle(*this);
    joined_ = value;
    // A toggle that joins while on wins over those already on.
    if (isOn) value->NotifyToggleOn(*this);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn) return;
    ToggleGroup* live = joined_ && joined_->ActiveAndEnabled() ? joined_.Get() : nullptr;
    // When another toggle goes on, its isOn is set before the group switches this one off, so this
    // test lets the change through.
    if (!on && live && !live->AllowSwitchOff() && !live->AnyTogglesOnBesides(*this)) return;
    isOn = on;
    ShowGraphic();
    // Others go off before this one reports: listeners see the group's final state.
    if (on && live) live->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* mark = graphic.Get()) mark->SetEnabled(isOn);
}

void Toggle::OnPointerClick(PointerRecord& pointer) {
    if (pointer.button != PointerButton::Left || !IsInteractable()) return;
    SetIsOn(!isOn);
}

}  // namespace host
