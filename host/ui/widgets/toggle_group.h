#pragma once

#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"

namespace host {

class Toggle;

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Component {
    HOST_TYPE(ToggleGroup, Component)
  public:
    bool AllowSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }

    bool AnyTogglesOn() const;
    bool AnyTogglesOnBesides(const Toggle& toggle) const;
    // The toggles of the group that are on (one at most, in a group in a valid state).
    std::vector<Toggle*> ActiveToggles() const;
    // Switches every toggle off, even in a group that does not allow it.
    void SetAllTogglesOff(bool notify = true);

    // Switches the group's other toggles off (a toggle calls it when it goes on).
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

    // A group that may not be all off starts with its first toggle on when none is.
    void OnStart() override;

    // Authored.
    bool allowSwitchOff = false;

  private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace host
