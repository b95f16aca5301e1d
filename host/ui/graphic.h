#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "host/core/component.h"
#include "host/core/ref.h"

namespace host {

class Camera;
class Canvas;
class DrawListBuilder;
class ClipRect;
class LayoutRect;

// Something the UI draws in its object's layout rectangle: the base of images, labels and
// vector shapes. It draws on the nearest live canvas above it, at its place in that canvas's
// drawing order, clipped by the clip rectangles above it.
class Graphic : public Component {
    HOST_TYPE(Graphic, Component)
  public:
    glm::vec4 Color() const { return color; }
    void SetColor(const glm::vec4& value) { color = value; }
    // A colour multiplied into it when drawn: the state tint of the widget it belongs to
    // (white, none, by default). Not authored.
    glm::vec4 Tint() const { return tint_; }
    void SetTint(const glm::vec4& value) { tint_ = value; }
    // The colour as drawn: colour times tint, the alpha also times the fade groups' over it.
    glm::vec4 DrawnColor() const;
    // Whether UI raycasts stop at it.
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    // The canvas it draws on; nullptr while it draws on none (disabled, or no canvas above).
    Canvas* GetCanvas() const;
    // Its place in its canvas's drawing order (0 is drawn first); -1 while it is not drawn.
    int Depth() const;
    // The innermost clip rectangle above it, or nullptr.
    ClipRect* Clip() const;
    // The object's layout rectangle (nullptr on an object without one).
    LayoutRect* Rect() const;
    // The index of the nearest fade group and clip rectangle on or above it in its canvas's
    // lists (Canvas::FadeGroups, ClipRects); -1 for none. Valid while the canvas's
    // Graphics() is.
    int FadeGroupIndex() const { return fadeGroupIndex_; }
    int ClipIndex() const { return clipIndex_; }

    // Whether a screen point falls on it: inside its rectangle and every clip rectangle above
    // it, seen through `camera` (none for a screen-space overlay). Raycast targets, fade groups
    // and the canvas's order are the raycaster's business.
    bool HitTest(glm::vec2 screen, const Camera* camera) const;

    // Adds what it shows to its canvas's draw list (the UI stage calls it, in drawing order).
    virtual void AddTo(DrawListBuilder& out) = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Authored.
    glm::vec4 color{1.f};
    bool raycastTarget = true;

  private:
    friend class Canvas;
    // Joins the canvas above it, or leaves the one it was on.
    void FindCanvas();

    glm::vec4 tint_{1.f};
    mutable LayoutRect* rect_ = nullptr;  // found on first use: an object keeps its transform
    mutable bool rectFound_ = false;
    Ref<Canvas> canvas_;
    Ref<ClipRect> clip_;
    int depth_ = -1;
    int fadeGroupIndex_ = -1;
    int clipIndex_ = -1;
};

}  // namespace host
