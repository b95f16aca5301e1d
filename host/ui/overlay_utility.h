#pragma once

#include <glm/vec3.hpp>

namespace host {

class Camera;
class LayoutRect;
class Transform;

// Keeps a UI element over a point of the 3D world.
struct OverlayUtility {
    // The point of `rect`'s local plane under `world` as `camera` (the main camera when null)
    // sees it, for a screen-space overlay canvas: (local x, local y, 0). (0, 0, 0) when there is
    // no camera or the point cannot be placed on the plane.
    static glm::vec3 GetOverlayAnchorPosition(const glm::vec3& world, const LayoutRect& rect,
                                              const Camera* camera = nullptr);
    // The same for the transform's world position.
    static glm::vec3 GetOverlayAnchorPosition(const Transform& transform, const LayoutRect& rect,
                                              const Camera* camera = nullptr);
};

}  // namespace host
