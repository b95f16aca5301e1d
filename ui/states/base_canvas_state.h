#pragma once

#include "host/core/ref.h"
#include "host/core/scene_object.h"
#include "host/states/state_machine.h"
#include "host/ui/fade_group.h"
#include "ui/states/base_canvas_state_transition.h"

// A state that stands for one screen: entering shows `canvas`, leaving hides it, through the
// transition when there is one, else by switching the screen's object on and off.
class BaseCanvasState : public host::State {
    HOST_TYPE(BaseCanvasState, host::State)
  public:
    void EnterState() override;
    void ExitState() override;

    // Authored.
    host::Ref<host::SceneObject> canvas;
    host::Ref<BaseCanvasStateTransition> transition;  // may be empty
    // The fade group on `canvas`, found in the creation step.
    host::Ref<host::FadeGroup> fadeGroup;

  protected:
    void OnCreate() override;
};
