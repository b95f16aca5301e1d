#pragma once

#include "host/ui/events/raycaster.h"

namespace host {

// The raycaster of the canvas on its object: the graphics drawn on that canvas (not on
// canvases nested in it, which have their own) under a screen point, seen through the
// canvas's event camera. A graphic counts when it is a raycast target, the point is inside
// its rectangle and every clip rectangle above it, and every fade group above it blocks
// raycasts; its alpha does not matter, so a transparent panel still catches the pointer.
class CanvasRaycaster : public Raycaster {
    HOST_TYPE(CanvasRaycaster, Raycaster)
  public:
    void Raycast(glm::vec2 screenPoint, std::vector<UiHit>& hits) const override;
};

}  // namespace host
