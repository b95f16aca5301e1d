#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "host/core/ref.h"
#include "host/platform/input.h"
#include "host/ui/events/ui_hit.h"

namespace host {

class EventSystem;
class LayoutRect;
class SceneObject;

enum class PointerButton : uint8_t { Left, Right, Middle };

// What the event system knows of one pointer between its press and its release, handed to
// every pointer callback. The event system keeps one per pointer and reuses it: handlers read
// it during the call and keep nothing of it. Screen points are pixels, origin bottom left.
class PointerRecord {
  public:
    explicit PointerRecord(EventSystem* system = nullptr);
    PointerRecord(const PointerRecord&) = delete;
    PointerRecord& operator=(const PointerRecord&) = delete;

    EventSystem* System() const { return system_; }
    // Back to a fresh record for the same event system; keeps its storage.
    void Reset();

    // A handler that has dealt with the event may mark it, for handlers called after it.
    void Use() { used = true; }
    bool IsMoving() const { return delta.x != 0.f || delta.y != 0.f; }
    // The pointer's position in a rectangle's local plane, seen as the rectangle's canvas
    // sees it (through its event camera, or none for an overlay); empty when edge-on.
    std::optional<glm::vec2> LocalPosition(const LayoutRect& rect) const;

    PointerId pointerId = kPrimaryPointer;
    PointerButton button = PointerButton::Left;
    glm::vec2 position{0.f};
    glm::vec2 delta{0.f};  // moved since the last frame
    glm::vec2 pressPosition{0.f};
    glm::vec2 scrollDelta{0.f};  // wheel steps this frame; +y scrolls up
    bool dragging = false;
    // A release on the pressed object clicks it; a drag or a release elsewhere clears this.
    bool eligibleForClick = false;
    // A potential-drag handler clears this to drag from the first pixel (sliders do).
    bool useDragThreshold = true;
    bool used = false;
    int clickCount = 0;       // presses in quick succession on one object, this one included
    double clickTime = -1.0;  // unscaled time of the last press
    double pressTime = -1.0;

    UiHit currentHit;  // the front-most UI element under the pointer this frame
    UiHit pressHit;    // the one under it when it went down

    Ref<SceneObject> entered;      // the object the pointer entered last
    Ref<SceneObject> pressed;      // the handler of the press: it gets the release and the click
    Ref<SceneObject> rawPressed;   // the object under the pointer at the press
    Ref<SceneObject> dragged;      // the handler that receives the drag
    Ref<SceneObject> lastPressed;  // for counting quick presses
    // Every object the pointer is inside, the entered one first; reserved, never reallocated
    // in play.
    std::vector<Ref<SceneObject>> hovered;

  private:
    EventSystem* system_;
};

}  // namespace host
