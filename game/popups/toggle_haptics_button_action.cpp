/*
 * Flips the haptics state on a press and writes it to the label. While enabled it also listens to
 * the manager's toggle event, so the text follows changes made elsewhere.
 */
#include "game/popups/toggle_haptics_button_action.h"

#include "feedback/haptics_manager.h"
#include "host/ui/label.h"

HOST_DEFINE_TYPE(ToggleHapticsButtonAction, "ToggleHapticsButtonAction",
                 [](auto& t) { t.Field("label", &ToggleHapticsButtonAction::label); })

void ToggleHapticsButtonAction::OnEnable() {
    ButtonAction::OnEnable();
    HapticsManager::Instance()->OnToggle.Add(this, &ToggleHapticsButtonAction::Instance_OnToggle);
    // Catches up with any toggle that happened while the button was disabled and not listening.
    UpdateState();
}

void ToggleHapticsButtonAction::OnDisable() {
    ButtonAction::OnDisable();
    // Tolerates a manager that is already gone by the time the button is disabled.
    if (HapticsManager* haptics = HapticsManager::Instance())
        haptics->OnToggle.Remove(this, &ToggleHapticsButtonAction::Instance_OnToggle);
}

void ToggleHapticsButtonAction::Execute() {
    ButtonAction::Execute();
    HapticsManager::Instance()->Toggle();
    UpdateState();
}

void ToggleHapticsButtonAction::UpdateState() {
    if (!label) return;
    label->SetText(std::string("Haptics: ") +
                   (HapticsManager::Instance()->Active() ? "On" : "Off"));
}

void ToggleHapticsButtonAction::Instance_OnToggle(host::Object*, const host::EventArgs&) {
    UpdateState();
}
