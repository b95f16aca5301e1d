#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "host/core/component.h"

namespace IdleFramework {

// Speeds the whole game up for a moment after each tap on the play area: a press and a
// release at one spot (however long the press) turns the idle manager's fast forward on from
// the next frame for tapTimeout seconds of scaled game time. A press that moves is no tap;
// over the UI, fast forward is off and the time left does not run down. The S key forces fast
// forward while it is held.
class TapToFastForward : public host::Component {
    HOST_TYPE(TapToFastForward, host::Component)
  public:
    TapToFastForward();

    // Authored: UI layers on which a tap does not count ("UI" by default).
    uint32_t guiLayers;
    // 0 or less turns tap fast forward off.
    float tapTimeout = 0.3f;
    // Fast-forward time left.
    float tapTime = 0.f;

    // Where the last press started; shared by every instance.
    static glm::vec3& DownPosition();

    void OnUpdate() override;
};

}  // namespace IdleFramework
