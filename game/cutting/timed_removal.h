#pragma once

#include "host/core/component.h"

class ThrowableController;

// Removes its object after `seconds` of game time (the engine's scaled frame time), or hands
// it back to the throwable it is a piece of when that one is kept for reuse.
class TimedRemoval : public host::Component {
    HOST_TYPE(TimedRemoval, host::Component)
  public:
    float seconds = 0.f;
    host::Ref<ThrowableController> returnTo;

    void OnUpdate() override;
};
