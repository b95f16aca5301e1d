/*
 * Works out a control's state from its flags and pointer counts, and fades the target graphic's
 * tint towards that state's colour. The pointer callbacks only change hovered_ and held_; OnUpdate
 * derives the state anew and starts a fade when the wanted tint is no longer the one being faded
 * to. ApplyTint records in tint_ what was last applied, and the next fade starts from there.
 */
#include "host/ui/widgets/control.h"

#include <algorithm>

#include "host/core/scene_object.h"
#include "host/core/time.h"
#include "host/ui/events/pointer_record.h"
#include "host/ui/fade_group.h"
#include "host/ui/graphic.h"

namespace host {

HOST_DEFINE_TYPE(Control, "Control", [](auto& t) {
    t.Field("interactable", &Control::interactable);
    t.Field("targetGraphic", &Control::targetGraphic);
    t.Field("normalColor", &Control::normalColor);
    t.Field("highlightedColor", &Control::highlightedColor);
    t.Field("pressedColor", &Control::pressedColor);
    t.Field("disabledColor", &Control::disabledColor);
    t.Field("fadeDuration", &Control::fadeDuration);
})

bool Control::IsInteractable() const {
    return interactable && ActiveAndEnabled() && FadeGroup::EffectiveInteractable(Owner());
}

Control::State Control::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    // A press dragged off the control stays in held_, so it shows Normal while outside and Pressed
    // again on return.
    if (held_ > 0 && hovered_ > 0) return State::Pressed;
    if (hovered_ > 0) return State::Highlighted;
    return State::Normal;
}

glm::vec4 Control::TintOf(State state) const {
    switch (state) {
        case State::Normal:
            return normalColor;
        case State::Highlighted:
            return highlightedColor;
        case State::Pressed:
            return pressedColor;
        case State::Disabled:
            return disabledColor;
    }
    return normalColor;
}

void Control::OnEnable() {
    Component::OnEnable();
    // Shown in its state at once, with no fade from wherever it was.
    fadeFrom_ = fadeTo_ = TintOf(CurrentState());
    fadeElapsed_ = fadeDuration;
    ApplyTint(fadeTo_);
}

void Control::OnDisable() {
    Component::OnDisable();
    // Clears a press or hover cut short by disabling, so that it does not show on the next enable.
    hovered_ = held_ = 0;
}

void Control::OnUpdate() {
    Component::OnUpdate();
    // The state also follows what no callback reports: the interactable flag, fade groups.
    const glm::vec4 wanted = TintOf(CurrentState());
    if (wanted != fadeTo_) {
        // A fade interrupted midway starts from the tint shown now, so the colour does not jump.
        fadeFrom_ = tint_;
        fadeTo_ = wanted;
        fadeElapsed_ = 0.f;
    } else if (tint_ == fadeTo_) {
        return;
    } else {
        fadeElapsed_ += Time::UnscaledDeltaTime();
    }
    // With a duration of 0.1 s, 0.05 s elapsed gives t = 0.5; a duration of zero or less goes to
    // the target at once.
    const float t = fadeDuration > 0.f ? std::min(fadeElapsed_ / fadeDuration, 1.f) : 1.f;
    ApplyTint(fadeFrom_ + (fadeTo_ - fadeFrom_) * t);
}

void Control::ApplyTint(const glm::vec4& tint) {
    tint_ = tint;
    Graphic* graphic = targetGraphic ? targetGraphic.Get() : Get<Graphic>();
    if (graphic) graphic->SetTint(tint);
}

void Control::OnPointerEnter(PointerRecord&) {
    ++hovered_;
}

void Control::OnPointerExit(PointerRecord&) {
    // An exit that arrives after OnDisable cleared the count must not take it below zero.
    hovered_ = std::max(hovered_ - 1, 0);
}

void Control::OnPointerDown(PointerRecord& pointer) {
    if (pointer.button != PointerButton::Left || !IsInteractable()) return;
    ++held_;
}

void Control::OnPointerUp(PointerRecord& pointer) {
    // Interactability is not tested here: a control switched off during a press must still count
    // the release, or it would stay held.
    if (pointer.button != PointerButton::Left) return;
    held_ = std::max(held_ - 1, 0);
}

}  // namespace host
