/*
 * Compares the screen size with the stored one on every update and resizes the rectangle only when
 * they differ.
 */
#include "ui/layouts/fit_to_screen_size.h"

#include "host/core/fields.h"
#include "host/platform/input.h"
#include "host/ui/layout_rect.h"

HOST_DEFINE_TYPE(FitToScreenSize, "FitToScreenSize", [](auto& t) {
    t.Field("vertical", &FitToScreenSize::vertical);
    t.Field("horizontal", &FitToScreenSize::horizontal);
})

void FitToScreenSize::OnUpdate() {
    Component::OnUpdate();
    const glm::vec2 screen = host::GetInput().ScreenSize();
    if (width == screen.x && height == screen.y) return;
    // Stored before the rectangle is looked up, so an object without one is not searched again
    // until the screen changes.
    width = screen.x;
    height = screen.y;
    auto* rect = host::RectOf(Owner());
    if (!rect) return;
    if (vertical) rect->SetSizeAlongAxis(host::kVertical, height);
    if (horizontal) rect->SetSizeAlongAxis(host::kHorizontal, width);
}
