#pragma once

#include <string>
#include <vector>

#include "host/core/component.h"

// The scene's layer collision matrix, as data: on creation, the colliders of each named pair
// of layers stop colliding with each other (triggers included).
class LayerCollisionSettings : public host::Component {
    HOST_TYPE(LayerCollisionSettings, host::Component)
  public:
    // Authored: pairs of layer names, e.g. [["Throwable", "Throwable"]].
    std::vector<std::vector<std::string>> ignore;

    void OnCreate() override;
};
