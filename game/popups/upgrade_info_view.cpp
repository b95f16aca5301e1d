/*
 * Formats one upgrade's level and current effect into two optional labels. Both are rebuilt from
 * the upgrade on enable and on each of its invalidate events, so no copy of the values is kept
 * here.
 */
#include "game/popups/upgrade_info_view.h"

#include <cstdio>

#include "economy/modifiers/upgrade_modifier_controller.h"
#include "economy/upgrades/upgrade_controller.h"
#include "host/ui/label.h"

HOST_DEFINE_TYPE(UpgradeInfoView, "UpgradeInfoView", [](auto& t) {
    t.Field("upgrade", &UpgradeInfoView::upgrade);
    t.Field("levelLabel", &UpgradeInfoView::levelLabel);
    t.Field("effectLabel", &UpgradeInfoView::effectLabel);
    t.Field("effectPrefix", &UpgradeInfoView::effectPrefix);
    t.Field("effectSuffix", &UpgradeInfoView::effectSuffix);
    t.Field("effectSuffixOne", &UpgradeInfoView::effectSuffixOne);
    t.Field("decimals", &UpgradeInfoView::decimals);
})

void UpgradeInfoView::OnEnable() {
    Component::OnEnable();
    upgrade->OnInvalidate.Add(this, &UpgradeInfoView::Upgrade_OnInvalidate);
    UpdateState();
}

void UpgradeInfoView::OnDisable() {
    Component::OnDisable();
    // The upgrade may already be gone when the row is disabled, hence the check.
    if (upgrade) upgrade->OnInvalidate.Remove(this, &UpgradeInfoView::Upgrade_OnInvalidate);
}

void UpgradeInfoView::UpdateState() {
    // Levels count from 1 for the player; the upgrade's own count starts at 0.
    const int shownLevel = upgrade->CurrentLevel() + 1;
    // A negative MaxLevel means there is no highest level. With MaxLevel 5, a CurrentLevel of 5
    // reads "Level 6 (max)".
    const bool highest = upgrade->MaxLevel() >= 0 && upgrade->CurrentLevel() >= upgrade->MaxLevel();
    if (levelLabel)
        levelLabel->SetText("Level " + std::to_string(shownLevel) + (highest ? " (max)" : ""));
    if (!effectLabel) return;
    const IdleFramework::UpgradeModifierController* modifier = upgrade->MainModifier();
    const double value = modifier ? static_cast<double>(modifier->CurrentModifier()) : 0.0;
    char number[32];
    // Negative decimals count as 0. With decimals 1, a value of 1.8 prints as "1.8"; snprintf cuts
    // longer text to fit the buffer.
    std::snprintf(number, sizeof number, "%.*f", decimals < 0 ? 0 : decimals, value);
    const bool one = value == 1.0 && !effectSuffixOne.empty();
    effectLabel->SetText(effectPrefix + number + (one ? effectSuffixOne : effectSuffix));
}

void UpgradeInfoView::Upgrade_OnInvalidate(host::Object*, const host::EventArgs&) {
    UpdateState();
}
