#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "host/core/ref.h"
#include "host/core/scene_event.h"
#include "host/ui/widgets/control.h"

namespace host {

class LayoutRect;

// A value between a minimum and a maximum that the player sets by pressing or dragging along
// the slider. The fill rectangle stretches from the start to the value; the handle sits at
// the value (both are placed by their anchors within their parents). A press on the handle
// drags it from where it was taken, so it does not jump.
class Slider : public Control, public PotentialDragHandler, public DragHandler {
    HOST_TYPE(Slider, Control)
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float Value() const { return value; }
    // Clamped to [min, max] (rounded for whole numbers); raises onValueChanged when it
    // changes.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as a fraction 0…1 of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    // The value is clamped into the new range.
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool whole);

    void OnCreate() override;
    void OnPointerDown(PointerRecord& pointer) override;
    void OnPotentialDrag(PointerRecord& pointer) override;
    void OnDrag(PointerRecord& pointer) override;

    // Authored.
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    float value = 0.f;
    Direction direction = Direction::LeftToRight;
    Ref<LayoutRect> fillRect;
    Ref<LayoutRect> handleRect;
    SceneEvent<float> onValueChanged;

  private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    int Axis() const;
    bool Reversed() const;
    void Place();
    // The rectangle the pointer slides along: the handle's parent, the fill's, or the slider.
    LayoutRect* SlideArea() const;
    void DragTo(const PointerRecord& pointer);

    glm::vec2 offset_{0.f};  // from the handle's centre to where it was taken
};

}  // namespace host
