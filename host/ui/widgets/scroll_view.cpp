/*
 * Scrolls a content rectangle behind a viewport by changing its anchored position, with bounds
 * measured in the viewport's local space. Drag and wheel callbacks move the content at once;
 * OnLateUpdate then springs it back, coasts, measures the speed of a drag and raises
 * onValueChanged. view_ and content_ are cached bounds that UpdateBounds must refresh before
 * OffsetToFit reads them. velocity_ is built up during a drag and drives the coasting after
 * release.
 */
#include "host/ui/widgets/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "host/core/scene_object.h"
#include "host/core/time.h"
#include "host/ui/clip_rect.h"
#include "host/ui/events/pointer_record.h"
#include "host/ui/fade_group.h"
#include "host/ui/layout_rect.h"

namespace host {

HOST_DEFINE_TYPE(ScrollView, "ScrollView", [](auto& t) {
    t.Field("content", &ScrollView::content);
    t.Field("viewport", &ScrollView::viewport);
    t.Field("horizontal", &ScrollView::horizontal);
    t.Field("vertical", &ScrollView::vertical);
    t.Field("movementType", &ScrollView::movementType);
    t.Field("elasticity", &ScrollView::elasticity);
    t.Field("inertia", &ScrollView::inertia);
    t.Field("decelerationRate", &ScrollView::decelerationRate);
    t.Field("scrollSensitivity", &ScrollView::scrollSensitivity);
    t.Field("onValueChanged", &ScrollView::onValueChanged);
})

namespace {

// Pulling content past the edge moves it less the further it goes: never more than the view.
float RubberDelta(float overStretch, float viewSize) {
    // With a 200-unit view, 100 units past the edge give about 43 and 1000 give about 147. The
    // result takes the sign of overStretch.
    return (1.f - 1.f / (std::abs(overStretch) * 0.55f / viewSize + 1.f)) * viewSize *
           (overStretch < 0.f ? -1.f : 1.f);
}

// A critically damped spring from `current` towards `target` that takes about `smoothTime`;
// `velocity` carries over between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when the smooth time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x): at x = 1 the divisor is 2.715, close to e. It stays between 0 and 1
    // for any positive step, so a long frame cannot make the spring blow up.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot.
    if ((target - current > 0.f) == (output > target)) {
        output = target;
        velocity = 0.f;
    }
    return output;
}

}  // namespace

LayoutRect* ScrollView::Content() const {
    return content.Get();
}

LayoutRect* ScrollView::Viewport() const {
    // Without an authored viewport the scroll view's own rectangle serves; the result is null if
    // its transform is not a LayoutRect.
    if (LayoutRect* rect = viewport.Get()) return rect;
    return dynamic_cast<LayoutRect*>(&GetTransform());
}

void ScrollView::OnCreate() {
    Component::OnCreate();
    // What lies outside the viewport is not drawn and cannot be pressed.
    if (LayoutRect* view = Viewport(); view && !view->Get<ClipRect>()) view->Add<ClipRect>();
    UpdateBounds();
    // The starting placement counts as already reported, so the first frame raises onValueChanged
    // only if something has changed since.
    reportedView_ = view_;
    reportedContent_ = content_;
    if (LayoutRect* c = Content()) reportedPosition_ = lastPosition_ = c->AnchoredPosition();
}

void ScrollView::OnDisable() {
    Component::OnDisable();
    // A drag or coast cut short by disabling must not go on at the next enable.
    dragging_ = scrolling_ = false;
    velocity_ = glm::vec2(0.f);
}

ScrollView::Bounds ScrollView::ViewBounds() const {
    const LayoutRect* view = Viewport();
    if (!view) return {};
    const LayoutRect::Rect rect = view->LocalRect();
    return {rect.min, rect.Max()};
}

// Returns the box around the content's corners after taking them from world into viewport space,
// so the content's own scale and rotation are accounted for.
ScrollView::Bounds ScrollView::ContentBounds(const Bounds& view) const {
    const LayoutRect* c = Content();
    const LayoutRect* v = Viewport();
    if (!c || !v) return {};
    // Starts inside out, so the first corner replaces both ends.
    Bounds bounds{glm::vec2(std::numeric_limits<float>::max()),
                  glm::vec2(std::numeric_limits<float>::lowest())};
    for (const glm::vec3& corner : c->WorldCorners()) {
        const glm::vec2 p(v->InverseTransformPoint(corner));
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    // Content smaller than the view counts as the view's size, placed by its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = view.Size()[axis] - bounds.Size()[axis];
        if (excess <= 0.f) continue;
        // Grows the box away from the pivot's side. For a view of 100, content of 40 and pivot 1,
        // the excess is 60 and the shift -30: the max edge stays where it was and the min edge
        // moves down by 60.
        const float shift = -excess * (c->Pivot()[axis] - 0.5f);
        const float centre = (bounds.min[axis] + bounds.max[axis]) * 0.5f + shift;
        bounds.min[axis] = centre - view.Size()[axis] * 0.5f;
        bounds.max[axis] = centre + view.Size()[axis] * 0.5f;
    }
    return bounds;
}

void ScrollView::UpdateBounds() {
    view_ = ViewBounds();
    content_ = ContentBounds(view_);
}

// Returns the correction that closes the gap left in the view if the content moved by delta. For a
// view of 0 to 100 and content of -50 to 150, a delta of 70 puts the content's min at 20, so the
// offset is -20. Axes that do not scroll get 0.
glm::vec2 ScrollView::OffsetToFit(glm::vec2 delta) const {
    glm::vec2 offset(0.f);
    if (movementType == MovementType::Unrestricted) return offset;
    const glm::vec2 min = content_.min + delta;
    const glm::vec2 max = content_.max + delta;
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        const float toMin = view_.min[axis] - min[axis];
        const float toMax = view_.max[axis] - max[axis];
        // The small tolerance keeps rounding errors from counting as a gap and waking the spring.
        if (toMin < -0.001f) {
            offset[axis] = toMin;
        } else if (toMax > 0.001f) {
            offset[axis] = toMax;
        }
    }
    return offset;
}

void ScrollView::SetContentPosition(glm::vec2 position) {
    LayoutRect* c = Content();
    if (!c) return;
    glm::vec2 placed = c->AnchoredPosition();
    // A locked axis keeps its place whatever position the caller asks for.
    if (horizontal) placed.x = position.x;
    if (vertical) placed.y = position.y;
    if (placed == c->AnchoredPosition()) return;
    c->SetAnchoredPosition(placed);
    // The cached content box is out of date after the move, and OnLateUpdate compares it with the
    // last one reported.
    UpdateBounds();
}

// 0 shows the content's min edge and 1 its max edge. For a view of 0 to 100 over content of -50 to
// 150, 100 units are hidden and 50 of them lie before the view, giving 0.5. Bounds are measured
// afresh here, not read from the cache.
glm::vec2 ScrollView::NormalizedPosition() const {
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds(view);
    glm::vec2 position(0.f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = bounds.Size()[axis] - view.Size()[axis];
        if (hidden <= 0.001f) {
            // With nothing hidden there is nothing to divide by, so the answer is one end or the
            // other.
            position[axis] = view.min[axis] > bounds.min[axis] + 0.001f ? 1.f : 0.f;
        } else {
            position[axis] = (view.min[axis] - bounds.min[axis]) / hidden;
        }
    }
    return position;
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
    SetNormalizedAlong(0, position.x);
    SetNormalizedAlong(1, position.y);
}

// The inverse of NormalizedPosition on one axis. The horizontal and vertical flags are not
// consulted and value is not clamped, so one outside 0 to 1 places the content past its edge.
void ScrollView::SetNormalizedAlong(int axis, float value) {
    LayoutRect* c = Content();
    if (!c) return;
    UpdateBounds();
    const float hidden = content_.Size()[axis] - view_.Size()[axis];
    const float wantedMin = view_.min[axis] - value * hidden;
    glm::vec2 placed = c->AnchoredPosition();
    const float moved = wantedMin - content_.min[axis];
    if (std::abs(moved) <= 0.01f) return;
    placed[axis] += moved;
    c->SetAnchoredPosition(placed);
    // Stops any coasting on this axis, which would carry the content away from the place just set.
    velocity_[axis] = 0.f;
    UpdateBounds();
}

// The Content() test here is what lets the drag and scroll handlers use Content() without a null
// check of their own.
bool ScrollView::Accepts(const PointerRecord& pointer) const {
    return pointer.button == PointerButton::Left && ActiveAndEnabled() && Content() &&
           FadeGroup::EffectiveInteractable(Owner());
}

std::optional<glm::vec2> ScrollView::PointerInViewport(const PointerRecord& pointer) const {
    const LayoutRect* view = Viewport();
    return view ? pointer.LocalPosition(*view) : std::nullopt;
}

void ScrollView::OnPotentialDrag(PointerRecord& pointer) {
    if (pointer.button == PointerButton::Left) velocity_ = glm::vec2(0.f);  // a touch stops it
}

void ScrollView::OnBeginDrag(PointerRecord& pointer) {
    if (!Accepts(pointer)) return;
    const std::optional<glm::vec2> local = PointerInViewport(pointer);
    if (!local) return;
    UpdateBounds();
    // OnDrag measures from these two starting points, not from the previous event, so damping and
    // clamping do not add up from one event to the next.
    pointerStart_ = *local;
    contentStart_ = Content()->AnchoredPosition();
    dragging_ = true;
}

void ScrollView::OnDrag(PointerRecord& pointer) {
    if (!dragging_ || !Accepts(pointer)) return;
    const std::optional<glm::vec2> local = PointerInViewport(pointer);
    if (!local) return;
    UpdateBounds();
    glm::vec2 position = contentStart_ + (*local - pointerStart_);
    const glm::vec2 offset = OffsetToFit(position - Content()->AnchoredPosition());
    position += offset;
    // The position now sits flush with the edge. Elastic gives part of the overshoot back: offset
    // points towards the view, so subtracting its damped value moves the content out again, about
    // 43 units for a pull of 100 in a 200-unit view.
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.f)
                position[axis] -= RubberDelta(offset[axis], view_.Size()[axis]);
        }
    }
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(PointerRecord& pointer) {
    // velocity_ is left as it is, so OnLateUpdate carries the movement on.
    if (pointer.button == PointerButton::Left) dragging_ = false;
}

void ScrollView::OnScroll(PointerRecord& pointer) {
    if (!Accepts(pointer)) return;
    UpdateBounds();
    // The wheel turns +y to scroll up: the content moves down to show what is above.
    glm::vec2 delta(pointer.scrollDelta.x, -pointer.scrollDelta.y);
    // With one scrolling axis the larger of the two wheel deltas drives it, so a sideways wheel
    // still scrolls a vertical view.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.f;
    } else if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.f;
    }
    const glm::vec2 current = Content()->AnchoredPosition();
    glm::vec2 position = current + delta * scrollSensitivity;
    // Only Clamped is held at the edge here; Elastic may overshoot and is sprung back by
    // OnLateUpdate.
    if (movementType == MovementType::Clamped) position += OffsetToFit(position - current);
    SetContentPosition(position);
    // Lasts until the end of the next OnLateUpdate, where it softens the spring.
    scrolling_ = true;
}

void ScrollView::OnLateUpdate() {
    Component::OnLateUpdate();
    LayoutRect* c = Content();
    if (!c) return;
    const float dt = Time::UnscaledDeltaTime();
    UpdateBounds();
    const glm::vec2 offset = OffsetToFit(glm::vec2(0.f));
    // During a drag the pointer alone places the content, and content that fits and is at rest
    // needs no step.
    if (dt > 0.f && !dragging_ && (offset != glm::vec2(0.f) || velocity_ != glm::vec2(0.f))) {
        const glm::vec2 current = c->AnchoredPosition();
        glm::vec2 position = current;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.f) {
                // A wheel turn since the last update makes the return three times slower, so the
                // spring pulls less against the wheel.
                const float smoothTime = scrolling_ ? elasticity * 3.f : elasticity;
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis],
                                            velocity_[axis], smoothTime, dt);
                if (std::abs(velocity_[axis]) < 1.f) velocity_[axis] = 0.f;
            } else if (inertia) {
                // decelerationRate is the share of the speed kept after one second, whatever the
                // frame rate: at 0.1, a speed of 500 falls to 50 in a second. Below 1 unit per
                // second it is cut to zero, since decay alone would only creep towards it.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < 1.f) velocity_[axis] = 0.f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.f;
            }
        }
        if (movementType == MovementType::Clamped) position += OffsetToFit(position - current);
        SetContentPosition(position);
    }
    const glm::vec2 placed = c->AnchoredPosition();
    if (dragging_ && inertia && dt > 0.f) {
        const glm::vec2 measured = (placed - lastPosition_) / dt;
        // Blends towards the measured speed so that one uneven frame does not decide the coast: a
        // step of 0.02 s weighs 0.2, and steps of 0.1 s or more take the new value whole.
        velocity_ += (measured - velocity_) * std::min(dt * 10.f, 1.f);
    }
    lastPosition_ = placed;
    // A resized view or content is reported too, even when the content's own position has not
    // changed.
    if (view_ != reportedView_ || content_ != reportedContent_ || placed != reportedPosition_) {
        // Stored before the listeners run, so a listener that moves the content is picked up as a
        // new change by the next update.
        reportedView_ = view_;
        reportedContent_ = content_;
        reportedPosition_ = placed;
        onValueChanged.Invoke(NormalizedPosition());
    }
    scrolling_ = false;
}

}  // namespace host
