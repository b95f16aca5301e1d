#pragma once

#include <glm/gtc/quaternion.hpp>

#include "host/core/singleton.h"
#include "host/core/transform.h"

// Turns the scene's main light when the mode changes.
class LightsManager : public host::SceneSingleton<LightsManager> {
    HOST_TYPE(LightsManager, host::SceneSingleton<LightsManager>)
  public:
    static constexpr float TRANSITION_DURATION = 2.f;

    // Authored.
    host::Ref<host::Transform> mainLight;

    // Over 2 s of tween time with the default ease, from wherever the light points now.
    void TransitionMainLight(const glm::quat& rotation);
};
