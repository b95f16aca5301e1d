/*
 * Projects a world point to the screen through a camera, then maps that pixel into a rectangle's
 * local plane.
 */
#include "host/ui/overlay_utility.h"

#include "host/core/transform.h"
#include "host/ui/layout_rect.h"
#include "host/view/camera.h"

namespace host {

glm::vec3 OverlayUtility::GetOverlayAnchorPosition(const glm::vec3& world, const LayoutRect& rect,
                                                   const Camera* camera) {
    if (!camera) camera = Camera::Main();
    if (!camera) return glm::vec3(0.f);
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    // The null camera is deliberate: the rectangle belongs to an overlay canvas, whose world x and
    // y are already pixels, so the scene camera serves only the projection above.
    const auto local = rect.ScreenPointToLocalPoint(glm::vec2(screen), nullptr);
    return local ? glm::vec3(local->x, local->y, 0.f) : glm::vec3(0.f);
}

glm::vec3 OverlayUtility::GetOverlayAnchorPosition(const Transform& transform,
                                                   const LayoutRect& rect, const Camera* camera) {
    return GetOverlayAnchorPosition(transform.Position(), rect, camera);
}

}  // namespace host
