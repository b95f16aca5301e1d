/*
 * Flips the global sound switch on a press and shows the result. It subscribes to no change event,
 * so the label is refreshed only on enable and after its own press.
 */
#include "game/popups/toggle_sound_button_action.h"

#include "host/platform/sound_switch.h"
#include "host/ui/label.h"

HOST_DEFINE_TYPE(ToggleSoundButtonAction, "ToggleSoundButtonAction",
                 [](auto& t) { t.Field("label", &ToggleSoundButtonAction::label); })

void ToggleSoundButtonAction::OnEnable() {
    ButtonAction::OnEnable();
    UpdateState();
}

void ToggleSoundButtonAction::Execute() {
    ButtonAction::Execute();
    host::SoundSwitch::SetOn(!host::SoundSwitch::IsOn());
    UpdateState();
}

void ToggleSoundButtonAction::UpdateState() {
    // The label is optional; the switch works without it.
    if (!label) return;
    label->SetText(std::string("Sound: ") + (host::SoundSwitch::IsOn() ? "On" : "Off"));
}
