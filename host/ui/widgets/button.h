#pragma once

#include "host/core/scene_event.h"
#include "host/ui/widgets/control.h"

namespace host {

// A control that raises onClick when the player clicks it (a press and a release on it with
// no drag) while it is interactable.
class Button : public Control, public PointerClickHandler {
    HOST_TYPE(Button, Control)
  public:
    void OnPointerClick(PointerRecord& pointer) override;

    // Authored: listeners from scene data; code adds its own.
    SceneEvent<> onClick;
};

}  // namespace host
