/*
 * Builds each tween by handing TweenComponent a getter and a setter for one property, along with
 * the end value and duration. Values are written through SetAlpha and SetColor, not straight to
 * fields.
 */
#include "host/ui/ui_tweens.h"

#include "host/tween/component_tween.h"
#include "host/ui/fade_group.h"
#include "host/ui/label.h"

namespace host {

Tween TweenAlpha(FadeGroup& group, float end, float duration) {
    return TweenComponent(
        group, [](FadeGroup& g) { return g.Alpha(); },
        [](FadeGroup& g, const float& a) { g.SetAlpha(a); }, end, duration);
}

Tween TweenColor(Label& label, const glm::vec4& end, float duration) {
    return TweenComponent(
        label, [](Label& l) { return l.Color(); },
        [](Label& l, const glm::vec4& c) { l.SetColor(c); }, end, duration);
}

}  // namespace host
