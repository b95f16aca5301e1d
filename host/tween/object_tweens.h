#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "host/tween/tween.h"

namespace host {

class Transform;

// Tweens of transforms on the current engine's tween clock. Each one targets the transform it
// animates: it stops, untouched, once that transform or its object is removed, and
// KillTweensOf(transform.Handle()) finds it. Start values are read when the tween starts.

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

}  // namespace host
