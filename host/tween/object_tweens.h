#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "host/tween/tween.h"

namespace host {

class Transform;
class FadeGroup;
class Label;
class TweenEngine;

// Tweens of scene objects on the current engine's tween clock. Each one targets the component
// it animates: it stops, untouched, once that component or its object is removed, and
// KillTweensOf(component.Id()) finds it. Start values are read when the tween starts.

// World and local position; local x alone, optionally snapped to whole units.
Tween TweenPosition(Transform& transform, const glm::vec3& end, float duration);
Tween TweenLocalPosition(Transform& transform, const glm::vec3& end, float duration);
Tween TweenLocalX(Transform& transform, float end, float duration, bool snapping = false);

// World and local rotation to a quaternion, the short way round.
Tween TweenRotation(Transform& transform, const glm::quat& end, float duration);
Tween TweenLocalRotation(Transform& transform, const glm::quat& end, float duration);
// Turns the local rotation by `degrees` about a local axis, however many turns that is (a
// full 360 spins once); with incremental loops it keeps turning.
Tween TweenLocalRotateBy(Transform& transform, const glm::vec3& axis, float degrees,
                         float duration);

// Local scale, uniform or per axis.
Tween TweenLocalScale(Transform& transform, float end, float duration);
Tween TweenLocalScale(Transform& transform, const glm::vec3& end, float duration);

// A fade group's alpha, and a label's colour (red, green, blue, alpha).
Tween TweenAlpha(FadeGroup& group, float end, float duration);
Tween TweenColor(Label& label, const glm::vec4& end, float duration);

// The current engine's tween clock.
TweenEngine& Tweens();

}  // namespace host
