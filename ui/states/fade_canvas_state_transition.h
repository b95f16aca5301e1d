#pragma once

#include "ui/states/base_canvas_state_transition.h"

// Fades a state's screen in and out through the fade group on it, on the tween clock. A screen
// without a fade group is switched on and off at once.
class FadeCanvasStateTransition : public BaseCanvasStateTransition {
    HOST_TYPE(FadeCanvasStateTransition, BaseCanvasStateTransition)
  public:
    void Init(BaseCanvasState& state) override;
    void Enter(BaseCanvasState& state) override;
    void Exit(BaseCanvasState& state) override;

    // Authored: seconds per fade.
    float duration = 0.2f;

  private:
    void DoTransition(BaseCanvasState& state, bool active, bool instant);
};
