/*
 * Turns presses and drags into a number within a range and shows it by moving the anchors of the
 * fill and the handle. The pointer handlers go through DragTo, which makes a fraction of the
 * position in the slide area; SetNormalizedValue maps that to the range, and Set clamps, stores,
 * places and reports it. Set returns early when the clamped value equals the stored one, so code
 * that changes the range or starts the slider calls Place itself. A press sets offset_, and the
 * drags that follow subtract it.
 */
#include "host/ui/widgets/slider.h"

#include <algorithm>
#include <cmath>

#include "host/core/scene_object.h"
#include "host/ui/events/pointer_record.h"
#include "host/ui/layout_rect.h"

namespace host {

HOST_DEFINE_TYPE(Slider, "Slider", [](auto& t) {
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("value", &Slider::value);
    t.Field("direction", &Slider::direction);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("onValueChanged", &Slider::onValueChanged);
})

float Slider::Clamp(float v) const {
    // The ends may be given in either order, and std::clamp is undefined when low exceeds high, so
    // they are sorted first.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    // NaN would pass through std::clamp unchanged and never compare equal in Set, so it is taken
    // as the low end.
    if (std::isnan(v)) v = low;
    v = std::clamp(v, low, high);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::NormalizedValue() const {
    if (minValue == maxValue) return 0.f;
    // Also holds for an inverted range: with minValue 10, maxValue 0 and value 7 it gives (7 - 10)
    // / (0 - 10) = 0.3.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue + (maxValue - minValue) * fraction);
}

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    SetValue(value);
    // A value that still fits makes Set return before placing, yet its fraction has moved: 5 sits
    // at 0.5 in 0…10 but at 0.25 in 0…20.
    Place();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers = whole;
    SetValue(value);
    Place();
}

void Slider::Set(float v, bool notify) {
    const float clamped = Clamp(v);
    if (clamped == value) return;
    value = clamped;
    Place();
    if (notify) onValueChanged.Invoke(value);
}

int Slider::Axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? kHorizontal
                                                                                      : kVertical;
}

bool Slider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::OnCreate() {
    Control::OnCreate();
    // Assigned directly rather than through Set, so bringing the authored value into range raises
    // no event.
    value = Clamp(value);
    Place();
}

void Slider::Place() {
    const int axis = Axis();
    // Anchors run from left or bottom, so a reversed slider mirrors the fraction: at 0.3 the
    // handle sits at 0.7 and the fill spans 0.7 to 1. Anchors on the other axis keep their values.
    const float at = Reversed() ? 1.f - NormalizedValue() : NormalizedValue();
    if (LayoutRect* fill = fillRect.Get()) {
        glm::vec2 min = fill->AnchorMin(), max = fill->AnchorMax();
        min[axis] = Reversed() ? at : 0.f;
        max[axis] = Reversed() ? 1.f : at;
        fill->SetPlacement(min, max, fill->AnchoredPosition(), fill->SizeDelta());
    }
    if (LayoutRect* handle = handleRect.Get()) {
        glm::vec2 min = handle->AnchorMin(), max = handle->AnchorMax();
        min[axis] = max[axis] = at;
        handle->SetPlacement(min, max, handle->AnchoredPosition(), handle->SizeDelta());
    }
}

LayoutRect* Slider::SlideArea() const {
    for (const Ref<LayoutRect>& part : {handleRect, fillRect}) {
        if (LayoutRect* rect = part.Get()) {
            if (auto* parent = dynamic_cast<LayoutRect*>(rect->Parent())) return parent;
        }
    }
    return dynamic_cast<LayoutRect*>(&GetTransform());
}

void Slider::DragTo(const PointerRecord& pointer) {
    LayoutRect* area = SlideArea();
    if (!area) return;
    const std::optional<glm::vec2> local = pointer.LocalPosition(*area);
    if (!local) return;
    const LayoutRect::Rect rect = area->LocalRect();
    const int axis = Axis();
    // An area with no extent along the axis gives no fraction and would divide by zero; the value
    // stays as it is.
    if (rect.size[axis] <= 0.f) return;
    // With rect.min -100, size 200, pointer at 60 and offset 10, this is (50 + 100) / 200 = 0.75,
    // or 0.25 once reversed.
    const float fraction =
        std::clamp(((*local - offset_)[axis] - rect.min[axis]) / rect.size[axis], 0.f, 1.f);
    SetNormalizedValue(Reversed() ? 1.f - fraction : fraction);
}

void Slider::OnPointerDown(PointerRecord& pointer) {
    Control::OnPointerDown(pointer);
    if (pointer.button != PointerButton::Left || !IsInteractable()) return;
    // Cleared on each accepted press, or a press beside the handle would be shifted by the offset
    // of an earlier grab.
    offset_ = glm::vec2(0.f);
    LayoutRect* handle = handleRect.Get();
    LayoutRect* area = SlideArea();
    if (handle && area) {
        const std::optional<glm::vec2> onHandle = pointer.LocalPosition(*handle);
        const std::optional<glm::vec2> inArea = pointer.LocalPosition(*area);
        if (onHandle && inArea && handle->LocalRect().Contains(*onHandle)) {
            // Taken by the handle: it keeps where it was taken, in the slide area's plane.
            const glm::vec3 centre = area->InverseTransformPoint(
                handle->TransformPoint(glm::vec3(handle->LocalRect().Center(), 0.f)));
            offset_ = *inArea - glm::vec2(centre);
            return;
        }
    }
    DragTo(pointer);
}

void Slider::OnPotentialDrag(PointerRecord& pointer) {
    // A slider follows the pointer from the first pixel.
    pointer.useDragThreshold = false;
}

void Slider::OnDrag(PointerRecord& pointer) {
    if (pointer.button != PointerButton::Left || !IsInteractable()) return;
    DragTo(pointer);
}

}  // namespace host
