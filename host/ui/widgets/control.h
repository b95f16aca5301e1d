#pragma once

#include <glm/vec4.hpp>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/ui/events/pointer_handlers.h"

namespace host {

class Graphic;

// The base of the widgets a player operates (buttons, toggles, sliders, input fields):
// whether it takes input, and how it looks in each state, as a colour tint of its target
// graphic.
//
// A control takes input while it is interactable, enabled, and every fade group above it is
// interactable; otherwise it shows the disabled tint and ignores the pointer.
//
// Tints fade over fadeDuration seconds of unscaled time: the UI answers the player at the
// same pace when the game is paused, slowed or fast-forwarded (the tween clock runs at the
// game's speed).
class Control : public Component,
                public PointerEnterHandler,
                public PointerExitHandler,
                public PointerDownHandler,
                public PointerUpHandler {
    HOST_TYPE(Control, Component)
  public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // Interactable, enabled, and allowed by every fade group above.
    bool IsInteractable() const;
    State CurrentState() const;
    // The tint as the target graphic is drawn with it now (mid-fade, between two states).
    glm::vec4 CurrentTint() const { return tint_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnPointerEnter(PointerRecord& pointer) override;
    void OnPointerExit(PointerRecord& pointer) override;
    void OnPointerDown(PointerRecord& pointer) override;
    void OnPointerUp(PointerRecord& pointer) override;

    // Authored.
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // empty: the graphic on the same object, if any
    glm::vec4 normalColor{1.f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;

  protected:
    // Whether the pointer that pressed it is still down (over it or not).
    bool IsHeld() const { return held_ > 0; }
    glm::vec4 TintOf(State state) const;

  private:
    void ApplyTint(const glm::vec4& tint);

    int hovered_ = 0;  // pointers over it
    int held_ = 0;     // pointers that pressed it and are still down
    glm::vec4 tint_{1.f};
    glm::vec4 fadeFrom_{1.f};
    glm::vec4 fadeTo_{1.f};
    float fadeElapsed_ = 0.f;
};

}  // namespace host
