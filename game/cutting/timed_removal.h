#pragma once

#include "host/core/component.h"

// Removes its object after `seconds` of game time (the engine's scaled frame time).
class TimedRemoval : public host::Component {
    HOST_TYPE(TimedRemoval, host::Component)
  public:
    float seconds = 0.f;

    void OnUpdate() override;
};
