/*
 * Builds transform tweens from a pair of small functions, one reading the start value and one
 * writing each new value. Most hand that pair to TweenComponent, which adds the weak reference and
 * the target. TweenLocalRotateBy goes to the tween clock itself, because the value it animates is
 * an angle that cannot be read back from the transform.
 */
#include "host/tween/object_tweens.h"

#include "host/core/ref.h"
#include "host/core/transform.h"
#include "host/tween/component_tween.h"
#include "host/tween/tween_engine.h"

namespace host {

Tween TweenPosition(Transform& transform, const glm::vec3& end, float duration) {
    return TweenComponent(
        transform, [](Transform& t) { return t.Position(); },
        [](Transform& t, const glm::vec3& v) { t.SetPosition(v); }, end, duration);
}

Tween TweenLocalPosition(Transform& transform, const glm::vec3& end, float duration) {
    return TweenComponent(
        transform, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); }, end, duration);
}

Tween TweenLocalX(Transform& transform, float end, float duration, bool snapping) {
    return TweenComponent(
               transform, [](Transform& t) { return t.LocalPosition().x; },
               [](Transform& t, const float& x) {
                   // The whole position is read again at each write, so changes made to y and z by
                   // other code while the tween runs are kept.
                   glm::vec3 p = t.LocalPosition();
                   p.x = x;
                   t.SetLocalPosition(p);
               },
               end, duration)
        .SetSnapping(snapping);
}

Tween TweenRotation(Transform& transform, const glm::quat& end, float duration) {
    return TweenComponent(
        transform, [](Transform& t) { return t.Rotation(); },
        [](Transform& t, const glm::quat& q) { t.SetRotation(q); }, end, duration);
}

Tween TweenLocalRotation(Transform& transform, const glm::quat& end, float duration) {
    return TweenComponent(
        transform, [](Transform& t) { return t.LocalRotation(); },
        [](Transform& t, const glm::quat& q) { t.SetLocalRotation(q); }, end, duration);
}

Tween TweenLocalRotateBy(Transform& transform, const glm::vec3& axis, float degrees,
                         float duration) {
    // An angle runs from 0 to `degrees` and turns the rotation the object had at the first
    // write; quaternions alone could not tell a full turn from none.
    const glm::vec3 unit = glm::length(axis) > 0.f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
    // The start is a constant 0 rather than a value read from the transform. A zero axis has
    // already been replaced by the y axis, since normalising it would divide by zero.
    return Tweens().To(
        transform.Handle(), [] { return 0.f; },
        [ref = Ref<Transform>(transform), unit, base = glm::quat(1.f, 0.f, 0.f, 0.f),
         haveBase = false](float angle) mutable {
            Transform* t = ref.Get();
            if (!t) return;
            // Captured here and not when the tween is made, so a rotation set during a delay is
            // respected.
            if (!haveBase) {
                base = t->LocalRotation();
                haveBase = true;
            }
            // Each write starts from `base`, so rounding errors do not build up. With 360 degrees,
            // an eased progress of 0.5 gives a half turn from `base`, and 1 brings it back round.
            // Multiplying on the right makes the axis local.
            t->SetLocalRotation(base * glm::angleAxis(glm::radians(angle), unit));
        },
        degrees, duration);
}

Tween TweenLocalScale(Transform& transform, float end, float duration) {
    return TweenLocalScale(transform, glm::vec3(end), duration);
}

Tween TweenLocalScale(Transform& transform, const glm::vec3& end, float duration) {
    return TweenComponent(
        transform, [](Transform& t) { return t.LocalScale(); },
        [](Transform& t, const glm::vec3& s) { t.SetLocalScale(s); }, end, duration);
}

}  // namespace host
