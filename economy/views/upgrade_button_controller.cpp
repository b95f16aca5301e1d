/*
 * Keeps a button's price text and pressable state in step with an upgrade and passes clicks on to
 * it. UpdateState does the refreshing and is reached from creation, every update and the upgrade's
 * OnInvalidate. Execute only asks for the purchase and leaves the refresh to those paths.
 */
#include "economy/views/upgrade_button_controller.h"

#include "economy/core/extensions.h"
#include "economy/upgrades/upgrade_controller.h"
#include "host/ui/label.h"
#include "host/ui/widgets/button.h"

using IdleFramework::UpgradeController;

HOST_DEFINE_TYPE(UpgradeButtonController, "UpgradeButtonController", [](auto& t) {
    t.Field("upgrade", &UpgradeButtonController::upgrade);
    t.Field("valueLabel", &UpgradeButtonController::valueLabel);
})

void UpgradeButtonController::OnCreate() {
    ButtonAction::OnCreate();
    UpdateState();
}

void UpgradeButtonController::OnEnable() {
    ButtonAction::OnEnable();
    if (UpgradeController* target = upgrade.Get()) {
        target->OnInvalidate.Add(this, &UpgradeButtonController::Upgrade_OnInvalidate);
        listening_ = target;
    }
}

void UpgradeButtonController::OnDisable() {
    ButtonAction::OnDisable();
    // `upgrade` may have been reassigned since OnEnable, so the handler is taken off the
    // remembered target.
    if (UpgradeController* target = listening_.Get()) {
        target->OnInvalidate.Remove(this, &UpgradeButtonController::Upgrade_OnInvalidate);
    }
    listening_ = nullptr;
}

void UpgradeButtonController::OnUpdate() {
    ButtonAction::OnUpdate();
    UpdateState();
}

void UpgradeButtonController::Upgrade_OnInvalidate(host::Object*, const host::EventArgs&) {
    UpdateState();
}

void UpgradeButtonController::UpdateState() {
    UpgradeController* target = upgrade.Get();
    if (!target) return;
    if (host::Label* label = valueLabel.Get()) {
        const float price = target->CurrentPrice();
        // shownPrice_ starts as NaN, which is unequal to every number, so the first pass writes
        // the text. After that a price staying at 50 costs no formatting until it becomes, say, 60
        // or the label is replaced.
        if (price != shownPrice_ || shownOn_.Get() != label) {
            label->SetText(IdleFramework::Extensions::FormatCoins(price));
            shownPrice_ = price;
            shownOn_ = label;
        }
    }
    if (host::Button* pressed = button.Get()) pressed->SetInteractable(target->CanUpgrade());
}

void UpgradeButtonController::Execute() {
    ButtonAction::Execute();
    if (UpgradeController* target = upgrade.Get()) target->Upgrade();
}
