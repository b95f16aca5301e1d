#pragma once

#include <glm/vec2.hpp>

#include "host/core/ref.h"
#include "host/core/scene_object.h"

namespace host {

class Graphic;
class Canvas;

// One UI element under a screen point, as the raycasts report it. Hits sort front first: by
// their canvas's sorting order, then by drawing order within the canvas.
struct UiHit {
    Ref<Graphic> graphic;
    Ref<SceneObject> object;  // the graphic's scene object
    Ref<Canvas> canvas;
    int layer = 0;  // the scene object's layer, for layer masks
    int sortingOrder = 0;
    int canvasRank = 0;  // breaks ties between canvases of one sorting order, as they are drawn
    int drawingOrder = 0;
    glm::vec2 screenPosition{0.f};

    SceneObject* Object() const { return object.Get(); }
    explicit operator bool() const { return object.Get() != nullptr; }
    // True when this hit lies in front of `other`.
    bool InFrontOf(const UiHit& other) const {
        if (sortingOrder != other.sortingOrder) return sortingOrder > other.sortingOrder;
        if (canvasRank != other.canvasRank) return canvasRank > other.canvasRank;
        return drawingOrder > other.drawingOrder;
    }
};

}  // namespace host
