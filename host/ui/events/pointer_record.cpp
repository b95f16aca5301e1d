/*
 * Sets up and resets the per-pointer state, and converts the pointer's position into a rectangle's
 * local plane.
 */
#include "host/ui/events/pointer_record.h"

#include "host/ui/canvas.h"
#include "host/ui/layout_rect.h"

namespace host {

namespace {
// Deeper UI trees than this only cost one reallocation.
constexpr size_t kHoverDepth = 32;
}  // namespace

PointerRecord::PointerRecord(EventSystem* system) : system_(system) {
    hovered.reserve(kHoverDepth);
}

std::optional<glm::vec2> PointerRecord::LocalPosition(const LayoutRect& rect) const {
    const Canvas* canvas = Canvas::Of(rect.Owner());
    return rect.ScreenPointToLocalPoint(position, canvas ? canvas->EventCamera() : nullptr);
}

// Leaves system_ alone, and clear() keeps the capacity reserved for hovered. With lastPressed
// null, the next press cannot continue an earlier click series, so its count starts at 1.
void PointerRecord::Reset() {
    pointerId = kPrimaryPointer;
    button = PointerButton::Left;
    position = delta = pressPosition = scrollDelta = glm::vec2(0.f);
    dragging = eligibleForClick = used = false;
    useDragThreshold = true;
    clickCount = 0;
    clickTime = pressTime = -1.0;
    currentHit = pressHit = UiHit{};
    entered = pressed = rawPressed = dragged = lastPressed = nullptr;
    hovered.clear();
}

}  // namespace host
