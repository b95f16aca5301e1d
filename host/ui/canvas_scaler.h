#pragma once

#include <glm/vec2.hpp>

#include "host/core/component.h"

namespace host {

// Sets the scale factor of the root overlay canvas on its object, so that the UI looks the same
// at any window size: a layout made for the reference resolution is scaled to the screen,
// matching its width, its height, or a blend of both.
class CanvasScaler : public Component {
    HOST_TYPE(CanvasScaler, Component)
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    // Canvas units per screen pixel for the current screen; never 0.
    float ScaleFactor() const;
    // The same for a given screen size in pixels.
    float ScaleFactorFor(glm::vec2 screen) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;

    // Authored.
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.f, 1920.f};  // portrait
    // 0 matches the width, 1 the height; between, a blend in powers of two, so that a screen
    // twice as wide and half as high keeps the scale at 0.5.
    float matchWidthOrHeight = 0.f;
    float scaleFactor = 1.f;  // for ConstantPixelSize

  private:
    void Apply();
};

}  // namespace host
