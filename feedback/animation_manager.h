#pragma once

#include <string>

#include "feedback/message_controller.h"
#include "host/core/ref.h"
#include "host/core/singleton.h"
#include "host/promise/promise.h"
#include "host/view/camera_impulse.h"

// The scene's entry point for presentation: on-screen messages, the camera shake of a cut and
// the particle effects' start and stop.
class AnimationManager : public host::SceneSingleton<AnimationManager> {
    HOST_TYPE(AnimationManager, host::SceneSingleton<AnimationManager>)
  public:
    // Authored.
    host::Ref<MessageController> messages;
    // The camera impulse source on the same object, taken in the creation step.
    host::Ref<host::CameraImpulseSource> impulseSource;

    void OnCreate() override;

    // One impulse of the source's authored signal: a short shake of the main camera.
    void CutFeedback();

    host::Promise ShowMessage(const std::string& message) { return messages->Show(message); }
    host::Promise ShowMessage(const std::string& message, float duration) {
        return messages->Show(message, duration);
    }
};
