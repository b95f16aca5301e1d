/*
 * Turns each authored pair of layer names into a physics rule when the component is created. Later
 * changes to the list have no effect.
 */
#include "game/settings/layer_collision_settings.h"

#include "host/core/layers.h"
#include "host/core/log.h"
#include "host/core/scene_object.h"
#include "host/physics/physics.h"

HOST_DEFINE_TYPE(LayerCollisionSettings, "LayerCollisionSettings",
                 [](auto& t) { t.Field("ignore", &LayerCollisionSettings::ignore); })

void LayerCollisionSettings::OnCreate() {
    Component::OnCreate();
    for (const std::vector<std::string>& pair : ignore) {
        // An entry without exactly two names gets -1 for both layers, so it fails the same test as
        // an unknown name.
        const int a = pair.size() == 2 ? host::Layers::NameToLayer(pair[0]) : -1;
        const int b = pair.size() == 2 ? host::Layers::NameToLayer(pair[1]) : -1;
        if (a < 0 || b < 0) {
            host::Log::Error("LayerCollisionSettings on " + Owner().Path() +
                             ": each entry of ignore is two layer names.");
            // One bad entry is logged and skipped; the pairs after it still apply.
            continue;
        }
        host::Physics::IgnoreLayerCollision(a, b);
    }
}
