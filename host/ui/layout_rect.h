#pragma once

#include <glm/vec2.hpp>

#include "host/core/transform.h"

namespace host {

// A rectangle in its parent's rectangle: anchors (fractions of the parent), a pivot (a
// fraction of itself), an anchored position and a size delta, as UI layout needs. Its local
// position is kept in step: x and y place the pivot in the parent's local plane.
class LayoutRect : public Transform {
    HOST_TYPE(LayoutRect, Transform)
  public:
    struct Rect {
        glm::vec2 min{0.f};
        glm::vec2 size{0.f};
        glm::vec2 Max() const { return min + size; }
        glm::vec2 Center() const { return min + size * 0.5f; }
    };

    glm::vec2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(glm::vec2 v);
    glm::vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(glm::vec2 v);
    glm::vec2 Pivot() const { return pivot_; }
    void SetPivot(glm::vec2 v);
    glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(glm::vec2 v);
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 v);

    // This rectangle in its own local plane (the pivot at the origin).
    Rect LocalRect() const;
    // The parent's rectangle in the parent's local plane; a root's is the screen.
    Rect ParentRect() const;
    glm::vec2 Size() const { return LocalRect().size; }
    void SetSize(glm::vec2 size);

  private:
    void Place();

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.f};
    glm::vec2 sizeDelta_{100.f};
    bool placing_ = false;
};

}  // namespace host
