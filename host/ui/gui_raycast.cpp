/*
 * Answers whether a screen point is over the UI by running the event system's raycast into a
 * shared list and then dropping the hits on layers outside the mask. The public tests end in
 * RaycastGui and look only at whether that list is empty. The list and the pointer record are
 * static, so each call overwrites the result of the one before.
 */
#include "host/ui/gui_raycast.h"

#include <string>

#include "host/core/engine.h"
#include "host/core/layers.h"
#include "host/core/log.h"
#include "host/platform/input.h"
#include "host/ui/events/event_system.h"
#include "host/ui/events/pointer_record.h"

namespace host {

namespace {
std::vector<UiHit> ReservedResults() {
    std::vector<UiHit> results;
    results.reserve(10);
    return results;
}
}  // namespace

std::vector<UiHit> GuiRaycast::tempRaycastResults = ReservedResults();
std::unique_ptr<PointerRecord> GuiRaycast::tempPointerEventData;
Ref<EventSystem> GuiRaycast::tempEventSystem;

bool GuiRaycast::PointerOverGui() {
    const glm::vec2 position = GetInput().PointerPosition();
    return PointOverGui(glm::vec3(position, 0.f));
}

bool GuiRaycast::PointOverGui(glm::vec3 screenPosition) {
    // Looked up on the first call and kept for the rest of the run.
    static const uint32_t uiLayers = Layers::Mask("UI");
    return PointOverGui(glm::vec2(screenPosition), uiLayers);
}

bool GuiRaycast::PointOverGui(glm::vec2 screenPosition, uint32_t guiLayers) {
    return !RaycastGui(screenPosition, guiLayers).empty();
}

const std::vector<UiHit>& GuiRaycast::RaycastGui(glm::vec2 screenPosition, uint32_t layerMask) {
    tempRaycastResults.clear();
    EventSystem* system = EventSystem::Current();
    if (!system) system = Engine::Current().FindFirst<EventSystem>();
    if (!system) {
        Log::Error(std::string(NO_EVENT_SYSTEM_ERROR) + ADD_EVENT_SYSTEM_PATH);
        return tempRaycastResults;
    }
    if (tempEventSystem.Get() != system) {
        tempEventSystem = system;
        if (tempPointerEventData) {
            tempPointerEventData->Reset();
        } else {
            tempPointerEventData = std::make_unique<PointerRecord>(system);
        }
    }
    tempPointerEventData->position = screenPosition;
    system->RaycastAll(*tempPointerEventData, tempRaycastResults);
    // Runs from the back so that erasing a hit does not shift the ones still to be checked, and
    // the rest keep their order. With only bit 5 set in the mask, a hit on layer 5 stays and one
    // on layer 0 goes.
    for (size_t i = tempRaycastResults.size(); i-- > 0;) {
        if ((layerMask & Layers::Mask(tempRaycastResults[i].layer)) == 0) {
            tempRaycastResults.erase(tempRaycastResults.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return tempRaycastResults;
}

}  // namespace host
