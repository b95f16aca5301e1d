/*
 * Keeps the registered toggles and switches them through Toggle::Set, which calls back into
 * NotifyToggleOn when one goes on. References whose toggle is gone are skipped when reading, and
 * erased on registering, unregistering and start.
 */
#include "host/ui/widgets/toggle_group.h"

#include <algorithm>

#include "host/ui/widgets/toggle.h"

namespace host {

HOST_DEFINE_TYPE(ToggleGroup, "ToggleGroup",
                 [](auto& t) { t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); })

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

bool ToggleGroup::AnyTogglesOnBesides(const Toggle& toggle) const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [&](const Ref<Toggle>& t) { return t && t.Get() != &toggle && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles_) {
        if (t && t->IsOn()) on.push_back(t.Get());
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff;
    // Toggle::Set asks the group for this flag and would keep the last toggle on, so it is raised
    // for the loop and then restored.
    allowSwitchOff = true;
    for (size_t i = 0; i < toggles_.size(); ++i) {
        if (Toggle* t = toggles_[i].Get()) t->Set(false, notify);
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // By index, and each looked up again: a listener may change the group.
    for (size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* other = toggles_[i].Get();
        // Switching off does not call back into the group, so this does not recurse, and toggles
        // already off return at once without an event.
        if (other && other != &toggle) other->Set(false, notify);
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    // Registering again adds no second entry; SetGroup can be called repeatedly with the same
    // group.
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) {
        toggles_.emplace_back(&toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t == &toggle; });
}

void ToggleGroup::OnStart() {
    Component::OnStart();
    // Dead references go first, so that front() below is a live toggle, the earliest registered of
    // those left.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->SetIsOn(true);
}

}  // namespace host
