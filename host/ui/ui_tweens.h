#pragma once

#include <glm/vec4.hpp>

#include "host/tween/tween.h"

namespace host {

class FadeGroup;
class Label;

// Tweens of UI components on the current engine's tween clock, targeting the component they
// animate (see object_tweens.h): a fade group's alpha, a label's colour (red, green, blue,
// alpha).
Tween TweenAlpha(FadeGroup& group, float end, float duration);
Tween TweenColor(Label& label, const glm::vec4& end, float duration);

}  // namespace host
