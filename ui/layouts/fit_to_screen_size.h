#pragma once

#include "host/core/component.h"

// Keeps its layout rectangle as large as the screen, along the axes asked for; it looks again
// whenever the screen's size in pixels changes (a rotation).
class FitToScreenSize : public host::Component {
    HOST_TYPE(FitToScreenSize, host::Component)
  public:
    void OnUpdate() override;

    // Authored.
    bool vertical = true;
    bool horizontal = true;

  private:
    // The screen at the last update; -1 so that the first one applies.
    float width = -1.f;
    float height = -1.f;
};
