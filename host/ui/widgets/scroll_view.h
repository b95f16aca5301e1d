#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/scene_event.h"
#include "host/ui/events/pointer_handlers.h"

namespace host {

class LayoutRect;

// A content rectangle that the player drags, flicks or wheels around inside a viewport that
// clips it. The content is a child of the viewport (the viewport is the scroll view's own
// rectangle when none is set). Released, it glides on with inertia and, when elastic, springs
// back inside the viewport; clamped, it never leaves it.
//
// The position is also a normalised position per axis, 0…1: 0 shows the content's left or
// bottom edge, 1 its right or top edge. onValueChanged carries it whenever the content moved,
// once a frame, after the per-frame steps. Motion runs on unscaled time, like all UI feedback.
class ScrollView : public Component,
                   public PotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
    HOST_TYPE(ScrollView, Component)
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAlong(0, value); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAlong(1, value); }

    glm::vec2 Velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 v) { velocity_ = v; }
    // Stops the glide.
    void StopMovement() { velocity_ = glm::vec2(0.f); }
    bool Dragging() const { return dragging_; }

    LayoutRect* Content() const;
    LayoutRect* Viewport() const;

    void OnCreate() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void OnPotentialDrag(PointerRecord& pointer) override;
    void OnBeginDrag(PointerRecord& pointer) override;
    void OnDrag(PointerRecord& pointer) override;
    void OnEndDrag(PointerRecord& pointer) override;
    void OnScroll(PointerRecord& pointer) override;

    // Authored.
    Ref<LayoutRect> content;
    Ref<LayoutRect> viewport;  // empty: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // of the speed left after one second
    float scrollSensitivity = 40.f;   // pixels per wheel step
    SceneEvent<glm::vec2> onValueChanged;

  private:
    struct Bounds {
        glm::vec2 min{0.f};
        glm::vec2 max{0.f};
        glm::vec2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };

    bool Accepts(const PointerRecord& pointer) const;
    // Both in the viewport's local plane.
    Bounds ViewBounds() const;
    Bounds ContentBounds(const Bounds& view) const;
    void UpdateBounds();
    // How far the content must move to be back inside the viewport after moving by `delta`.
    glm::vec2 OffsetToFit(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 position);
    void SetNormalizedAlong(int axis, float value);
    std::optional<glm::vec2> PointerInViewport(const PointerRecord& pointer) const;

    Bounds view_;
    Bounds content_;
    glm::vec2 velocity_{0.f};
    bool dragging_ = false;
    bool scrolling_ = false;
    glm::vec2 pointerStart_{0.f};
    glm::vec2 contentStart_{0.f};
    // What was reported last, to raise onValueChanged only on change.
    Bounds reportedView_;
    Bounds reportedContent_;
    glm::vec2 reportedPosition_{0.f};
    glm::vec2 lastPosition_{0.f};
};

}  // namespace host
