#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "host/core/component.h"
#include "host/ui/events/ui_hit.h"

namespace host {

// Finds what the pointer is over for the event system. Each enabled raycaster is asked in
// turn; the event system sorts what they found front first.
class Raycaster : public Component {
    HOST_TYPE(Raycaster, Component)
  public:
    // Appends the hits under the screen point, in any order.
    virtual void Raycast(glm::vec2 screenPoint, std::vector<UiHit>& hits) const = 0;

    // The enabled raycasters, in the order they were enabled.
    static std::span<Raycaster* const> Enabled();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace host
