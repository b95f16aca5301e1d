#include "host/tween/object_tweens.h"

#include "host/core/engine.h"
#include "host/core/ref.h"
#include "host/core/transform.h"
#include "host/tween/tween_engine.h"
#include "host/ui/fade_group.h"
#include "host/ui/label.h"

namespace host {

namespace {

// The tween captures a weak reference, so that even a stray update after removal writes
// nothing; the engine's target test normally stops it first.
template <class T, class Read, class Write, class Value>
Tween TweenOf(T& component, Read read, Write write, const Value& end, float duration) {
    Ref<T> ref(component);
    return Tweens().To(
        component.Id(),
        [ref, read]() {
            T* target = ref.Get();
            return target ? read(*target) : Value{};
        },
        [ref, write](const Value& value) {
            if (T* target = ref.Get()) write(*target, value);
        },
        end, duration);
}

}  // namespace

TweenEngine& Tweens() {
    return Engine::Current().Tweens();
}

Tween TweenPosition(Transform& transform, const glm::vec3& end, float duration) {
    return TweenOf(
        transform, [](Transform& t) { return t.Position(); },
        [](Transform& t, const glm::vec3& v) { t.SetPosition(v); }, end, duration);
}

Tween TweenLocalPosition(Transform& transform, const glm::vec3& end, float duration) {
    return TweenOf(
        transform, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); }, end, duration);
}

Tween TweenLocalX(Transform& transform, float end, float duration, bool snapping) {
    return TweenOf(
               transform, [](Transform& t) { return t.LocalPosition().x; },
               [](Transform& t, const float& x) {
                   glm::vec3 p = t.LocalPosition();
                   p.x = x;
                   t.SetLocalPosition(p);
               },
               end, duration)
        .SetSnapping(snapping);
}

Tween TweenRotation(Transform& transform, const glm::quat& end, float duration) {
    return TweenOf(
        transform, [](Transform& t) { return t.Rotation(); },
        [](Transform& t, const glm::quat& q) { t.SetRotation(q); }, end, duration);
}

Tween TweenLocalRotation(Transform& transform, const glm::quat& end, float duration) {
    return TweenOf(
        transform, [](Transform& t) { return t.LocalRotation(); },
        [](Transform& t, const glm::quat& q) { t.SetLocalRotation(q); }, end, duration);
}

Tween TweenLocalRotateBy(Transform& transform, const glm::vec3& axis, float degrees,
                         float duration) {
    // An angle runs from 0 to `degrees` and turns the rotation the object had at the first
    // write; quaternions alone could not tell a full turn from none.
    const glm::vec3 unit = glm::length(axis) > 0.f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
    return Tweens().To(
        transform.Id(), [] { return 0.f; },
        [ref = Ref<Transform>(transform), unit, base = glm::quat(1.f, 0.f, 0.f, 0.f),
         haveBase = false](float angle) mutable {
            Transform* t = ref.Get();
            if (!t) return;
            if (!haveBase) {
                base = t->LocalRotation();
                haveBase = true;
            }
            t->SetLocalRotation(base * glm::angleAxis(glm::radians(angle), unit));
        },
        degrees, duration);
}

Tween TweenLocalScale(Transform& transform, float end, float duration) {
    return TweenLocalScale(transform, glm::vec3(end), duration);
}

Tween TweenLocalScale(Transform& transform, const glm::vec3& end, float duration) {
    return TweenOf(
        transform, [](Transform& t) { return t.LocalScale(); },
        [](Transform& t, const glm::vec3& s) { t.SetLocalScale(s); }, end, duration);
}

Tween TweenAlpha(FadeGroup& group, float end, float duration) {
    return TweenOf(
        group, [](FadeGroup& g) { return g.Alpha(); },
        [](FadeGroup& g, const float& a) { g.SetAlpha(a); }, end, duration);
}

Tween TweenColor(Label& label, const glm::vec4& end, float duration) {
    return TweenOf(
        label, [](Label& l) { return l.Color(); },
        [](Label& l, const glm::vec4& c) { l.SetColor(c); }, end, duration);
}

}  // namespace host
