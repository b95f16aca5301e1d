#pragma once

#include <glm/vec2.hpp>

#include "host/core/component.h"
#include "host/core/ref.h"

namespace host {

class Camera;

// Clips what is drawn below it to its object's layout rectangle, and what raycasts hit there
// (a scroll view's viewport). Clip rectangles inside one another intersect.
class ClipRect : public Component {
    HOST_TYPE(ClipRect, Component)
  public:
    // The clip rectangle around this one, as of its canvas's last look (nullptr for none).
    ClipRect* Enclosing() const;
    // Whether a screen point is inside this rectangle and every one around it.
    bool Contains(glm::vec2 screen, const Camera* camera) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Canvas;
    Ref<ClipRect> parent_;
};

}  // namespace host
