/*
 * Works out how many screen pixels one canvas unit takes, and has the canvas on the same object
 * refit itself when the scaler is enabled, disabled or validated.
 */
#include "host/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "host/core/fields.h"
#include "host/core/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/ui_system.h"

namespace host {

HOST_DEFINE_TYPE(CanvasScaler, "CanvasScaler", [](auto& t) {
    t.Field("scaleMode", &CanvasScaler::scaleMode);
    t.Field("referenceResolution", &CanvasScaler::referenceResolution);
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    t.Field("scaleFactor", &CanvasScaler::scaleFactor);
})

namespace {
constexpr float kSmallestScale = 1e-4f;
}

float CanvasScaler::ScaleFactor() const {
    return ScaleFactorFor(UiSystem::Current().ScreenSize());
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screen) const {
    // The floor keeps the scale above zero, since Canvas::FollowScreen divides the screen size by
    // it.
    if (scaleMode == ScaleMode::ConstantPixelSize) return std::max(scaleFactor, kSmallestScale);
    if (screen.x <= 0.f || screen.y <= 0.f || referenceResolution.x <= 0.f ||
        referenceResolution.y <= 0.f)
        return 1.f;
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // With a reference of 1080 by 1920 and a match of 0.5, a 2160 by 1920 screen gives logs of 1
    // and 0, a blend of 0.5 and a scale of about 1.41.
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    return std::max(std::exp2(byWidth + (byHeight - byWidth) * match), kSmallestScale);
}

void CanvasScaler::Apply() {
    if (Canvas* canvas = Get<Canvas>()) canvas->FollowScreen();
}

void CanvasScaler::OnEnable() {
    Component::OnEnable();
    Apply();
}

void CanvasScaler::OnDisable() {
    Component::OnDisable();
    Apply();
}

void CanvasScaler::OnValidate() {
    Component::OnValidate();
    Apply();
}

}  // namespace host
