/*
 * Collects the graphics of one canvas that lie under a screen point. Hits are appended in the
 * canvas's graphic order, unsorted, each with the layer, sorting order, canvas rank and depth
 * needed to compare it with hits from other canvases.
 */
#include "host/ui/events/canvas_raycaster.h"

#include <algorithm>

#include "host/core/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/fade_group.h"
#include "host/ui/graphic.h"
#include "host/ui/ui_system.h"

namespace host {

HOST_DEFINE_TYPE(CanvasRaycaster, "CanvasRaycaster", NoFields)

void CanvasRaycaster::Raycast(glm::vec2 screenPoint, std::vector<UiHit>& hits) const {
    Canvas* canvas = Get<Canvas>();
    if (!canvas || !canvas->ActiveAndEnabled()) return;
    const Camera* camera = canvas->EventCamera();
    // Only a world-space canvas has to have a camera; for other modes HitTest is given the null.
    if (!camera && canvas->GetRenderMode() == Canvas::RenderMode::WorldSpace) return;
    // Canvases of one sorting order lie over each other as they are drawn.
    const auto& canvases = UiSystem::Current().Canvases();
    // The canvas's position in the UI system's list.
    const int rank =
        static_cast<int>(std::find(canvases.begin(), canvases.end(), canvas) - canvases.begin());
    for (Graphic* graphic : canvas->Graphics()) {
        if (!graphic->RaycastTarget() || graphic->Depth() < 0) continue;
        if (!graphic->HitTest(screenPoint, camera)) continue;
        SceneObject& object = graphic->Owner();
        // Asked last, so only for graphics the point really hits.
        if (!FadeGroup::EffectiveBlocksRaycasts(object)) continue;
        hits.push_back(UiHit{.graphic = graphic,
                             .object = &object,
                             .canvas = canvas,
                             .layer = object.Layer(),
                             .sortingOrder = canvas->SortingOrder(),
                             .canvasRank = rank,
                             .drawingOrder = graphic->Depth(),
                             .screenPosition = screenPoint});
    }
}

}  // namespace host
