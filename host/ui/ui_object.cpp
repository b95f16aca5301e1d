/*
 * Passes a LayoutRect to the engine as the new object's transform, so the object has a rectangle
 * from the start, then sets its layer.
 */
#include "host/ui/ui_object.h"

#include <memory>

#include "host/core/engine.h"
#include "host/core/layers.h"
#include "host/ui/layout_rect.h"

namespace host {

SceneObject& CreateUiObject(std::string name, Transform* parent) {
    SceneObject& object =
        Engine::Current().CreateObject(std::move(name), parent, std::make_unique<LayoutRect>());
    object.SetLayer(Layers::UI);
    return object;
}

}  // namespace host
