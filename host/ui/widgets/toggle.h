#pragma once

#include "host/core/ref.h"
#include "host/core/scene_event.h"
#include "host/ui/graphic.h"
#include "host/ui/widgets/control.h"
#include "host/ui/widgets/toggle_group.h"

namespace host {

class ToggleGroup;

// A control that is on or off; a click flips it. Its graphic (a check mark) is drawn only
// while it is on. In a toggle group, switching one on switches the others off.
class Toggle : public Control, public PointerClickHandler {
    HOST_TYPE(Toggle, Control)
  public:
    bool IsOn() const { return isOn; }
    // Raises onValueChanged when the state changes. In a group that does not allow all off,
    // the last toggle on stays on.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    // The check mark, drawn only while it is on.
    Graphic* CheckMark() const { return graphic.Get(); }
    void SetCheckMark(Graphic* mark);
    ToggleGroup* Group() const { return group.Get(); }
    void SetGroup(ToggleGroup* value);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerRecord& pointer) override;

    // Authored.
    bool isOn = false;
    Ref<Graphic> graphic;  // shown while on
    Ref<ToggleGroup> group;
    SceneEvent<bool> onValueChanged;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    Ref<ToggleGroup> joined_;  // the group it has registered with
};

}  // namespace host
