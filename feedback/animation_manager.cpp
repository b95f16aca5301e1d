/*
 * Looks up the camera impulse source during creation and fires it for a cut, so CutFeedback relies
 * on OnCreate having found one.
 */
#include "feedback/animation_manager.h"

#include "host/core/fields.h"

HOST_DEFINE_TYPE(AnimationManager, "AnimationManager",
                 [](auto& t) { t.Field("messages", &AnimationManager::messages); })

void AnimationManager::OnCreate() {
    host::SceneSingleton<AnimationManager>::OnCreate();
    impulseSource = Get<host::CameraImpulseSource>();
}

void AnimationManager::CutFeedback() {
    impulseSource->GenerateImpulse();
}
