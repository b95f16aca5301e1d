#pragma once

#include "host/core/component.h"

namespace host {

// The root of a UI tree: how it is drawn (over the screen, or as a flat object in the world)
// and in which order among the other canvases (higher is drawn later, on top).
class Canvas : public Component {
    HOST_TYPE(Canvas, Component)
  public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
};

}  // namespace host
