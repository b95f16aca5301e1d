/*
 * Starts a tween that turns the main light to the rotation a mode asks for; mainLight must be set.
 */
#include "game/modes/lights_manager.h"

#include "host/tween/object_tweens.h"
#include "host/tween/tween_engine.h"

HOST_DEFINE_TYPE(LightsManager, "LightsManager",
                 [](auto& t) { t.Field("mainLight", &LightsManager::mainLight); })

void LightsManager::TransitionMainLight(const glm::quat& rotation) {
    host::TweenRotation(*mainLight, rotation, TRANSITION_DURATION);
}
