#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "host/core/ref.h"
#include "host/ui/events/ui_hit.h"

namespace host {

class EventSystem;
class PointerRecord;

// Whether a screen point is over the UI, so that a tap on a button does not also count as a
// tap on the play field. Several components ask every frame, so one results list and one
// pointer record serve every call: a test allocates nothing after the first. Main thread only.
class GuiRaycast {
  public:
    static constexpr const char* NO_EVENT_SYSTEM_ERROR =
        "Failed to RaycastGui because your scene doesn't have an event system! To add one, go "
        "to: ";
    // Where an event system is added in this engine's scene data.
    static constexpr const char* ADD_EVENT_SYSTEM_PATH =
        "objects > {\"name\": \"EventSystem\", \"components\": [{\"type\": \"EventSystem\"}]}";

    // At the primary pointer's position (the mouse, or the first touch).
    static bool PointerOverGui();
    // On the layer "UI".
    static bool PointOverGui(glm::vec3 screenPosition);
    // Over a UI element on one of the layers of `guiLayers` (bit n for layer n).
    static bool PointOverGui(glm::vec2 screenPosition, uint32_t guiLayers);

  private:
    // The hits under the point on the given layers, front first, in the shared list; the
    // caller reads it before the next call. Logs an error and finds nothing when the scene
    // has no event system.
    static const std::vector<UiHit>& RaycastGui(glm::vec2 screenPosition, uint32_t layerMask);

    static std::vector<UiHit> tempRaycastResults;
    static std::unique_ptr<PointerRecord> tempPointerEventData;
    static Ref<EventSystem> tempEventSystem;
};

}  // namespace host
