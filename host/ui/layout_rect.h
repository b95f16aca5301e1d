#pragma once

#include <array>
#include <limits>
#include <optional>

#include <glm/vec2.hpp>

#include "host/core/transform.h"
#include "host/ui/layout/driven_properties.h"

namespace host {

class Camera;

// The axes of a layout rectangle, as layout code passes them.
inline constexpr int kHorizontal = 0;
inline constexpr int kVertical = 1;

enum class RectEdge { Left, Right, Bottom, Top };

// A rectangle in its parent's rectangle: anchors (fractions of the parent), a pivot (a
// fraction of itself), an anchored position (of the pivot from the anchors' reference point)
// and a size delta (the size beyond the anchors' span), as UI layout needs. A root's parent
// rectangle is the screen. Its local position is kept in step: x and y place the pivot in the
// parent's local plane; moving the object moves the anchored position with it.
//
// Coordinates: x right, y up, in the units of the canvas (pixels times the canvas's scale);
// screen points are pixels with the origin at the bottom left.
class LayoutRect : public Transform {
    HOST_TYPE(LayoutRect, Transform)
  public:
    struct Rect {
        glm::vec2 min{0.f};
        glm::vec2 size{0.f};
        glm::vec2 Max() const { return min + size; }
        glm::vec2 Center() const { return min + size * 0.5f; }
        bool Contains(glm::vec2 p) const {
            return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
        }
        bool operator==(const Rect&) const = default;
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
    Rect LocalRect() const { return rect_; }
    glm::vec2 Size() const { return rect_.size; }
    // The parent's rectangle in the parent's local plane; a root's is the screen.
    Rect ParentRect() const;

    // Sets the size, keeping the anchors: the size delta takes up the difference.
    void SetSize(glm::vec2 size);
    void SetSizeAlongAxis(int axis, float size);
    // Anchors the rectangle to one edge of its parent (keeping the other axis) and places it
    // `inset` from that edge with `size` along the edge's axis.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The corners in world space: bottom left, top left, top right, bottom right.
    std::array<glm::vec3, 4> WorldCorners() const;

    // The point of this rectangle's local plane under a screen point: seen through `camera`,
    // or, with none, as a screen-space overlay canvas sees it (world x and y are pixels).
    // Empty when the plane is edge-on to the view, or behind the camera.
    std::optional<glm::vec2> ScreenPointToLocalPoint(glm::vec2 screen, const Camera* camera) const;
    bool ContainsScreenPoint(glm::vec2 screen, const Camera* camera) const;

    // What layout components drive on this rectangle (see DrivenPropertiesTracker).
    DrivenProperties Driven() const;

    // Recomputes the placement from the parent's rectangle: after authored fields were
    // written directly, and when the screen changed under a root.
    void Place();

    // Sets anchors, anchored position and size delta together, placing the rectangle once.
    void SetPlacement(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPosition,
                      glm::vec2 sizeDelta);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnChildrenChanged() override;

  protected:
    void OnPositionChanged() override;

  private:
    friend class DrivenPropertiesTracker;
    void AddDriven(DrivenProperties properties);
    void RemoveDriven(DrivenProperties properties);
    glm::vec2 PivotInParent(const Rect& parent) const;
    template <class PlacePivot>
    void Resize(PlacePivot placePivot);
    void ParentChanged();

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.f};
    glm::vec2 sizeDelta_{100.f};

    Rect rect_{glm::vec2(-50.f), glm::vec2(100.f)};
    const Transform* placedUnder_ = nullptr;
    // The local x and y the anchored position last accounted for; none (NaN) before the first
    // placement.
    glm::vec2 placedAt_{std::numeric_limits<float>::quiet_NaN()};
    // How many trackers drive each property.
    std::array<uint8_t, kDrivenPropertyCount> drivenCounts_{};
    bool placing_ = false;
    size_t childCount_ = 0;      // as the last change of its children left it
    bool layoutQueued_ = false;  // a root of the next layout pass
    friend class LayoutQueue;
};

// The layout rectangle of a UI object; nullptr for an object without one.
LayoutRect* RectOf(const SceneObject& object);

}  // namespace host
