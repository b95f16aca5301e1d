/*
 * Keeps one on/off switch in the preferences store and in the haptics device, and forwards the
 * feedback calls to that device without a check of its own. Both the restoring step and later
 * changes go through the two-argument Toggle, so the store, the device flag and the listeners are
 * updated in the same order each time.
 */
#include "feedback/haptics_manager.h"

#include "host/platform/haptics_device.h"
#include "host/platform/preferences.h"

using host::HapticFeedback;
namespace HapticsDevice = host::HapticsDevice;

HOST_DEFINE_TYPE(HapticsManager, "HapticsManager", [](auto& t) {
    // The cast picks the overload without parameters; the bare address of an overloaded method
    // would be ambiguous here.
    t.Method("Toggle", static_cast<void (HapticsManager::*)()>(&HapticsManager::Toggle));
})

void HapticsManager::Init() {
    const int value = host::Preferences::GetInt(PREFERENCES_KEY, 1);
    // Only 1 counts as on: a stored 2 switches haptics off and is written back as 0.
    Toggle(value == 1, false);
}

bool HapticsManager::Active() const {
    return HapticsDevice::Active();
}

void HapticsManager::Toggle(bool active, bool notify) {
    (void)notify;  // OnToggle is raised either way
    // The store reports its own write failures; the switch changes for this run either way.
    host::Preferences::SetInt(PREFERENCES_KEY, active ? 1 : 0);
    // Set before the event goes out, so a handler that asks Active() gets the device's answer
    // after the change.
    HapticsDevice::SetActive(active);
    OnToggle.Raise(this);
}

void HapticsManager::Selection() {
    HapticsDevice::Feedback(HapticFeedback::Selection);
}
void HapticsManager::Success() {
    HapticsDevice::Feedback(HapticFeedback::Success);
}
void HapticsManager::Warning() {
    HapticsDevice::Feedback(HapticFeedback::Warning);
}
void HapticsManager::Failure() {
    HapticsDevice::Feedback(HapticFeedback::Failure);
}
void HapticsManager::Light() {
    HapticsDevice::Feedback(HapticFeedback::LightImpact);
}
void HapticsManager::Medium() {
    HapticsDevice::Feedback(HapticFeedback::MediumImpact);
}
void HapticsManager::Heavy() {
    HapticsDevice::Feedback(HapticFeedback::HeavyImpact);
}
void HapticsManager::Default() {
    HapticsDevice::DefaultVibration();
}
void HapticsManager::Vibrate() {
    HapticsDevice::Vibrate();
}
