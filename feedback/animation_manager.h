#pragma once

#include <concepts>
#include <string>

#include "feedback/message_controller.h"
#include "host/core/object_extensions.h"
#include "host/core/ref.h"
#include "host/core/singleton.h"
#include "host/promise/promise.h"
#include "host/view/camera_impulse.h"

// What the animation manager needs of a particle effect: a component that plays, stops (with
// its default stop behaviour) and has a play-on-awake flag.
template <class Effect>
concept ParticleEffectLike = std::derived_from<Effect, host::Component> && requires(Effect& e) {
    e.Play();
    e.Stop();
    e.SetPlayOnAwake(false);
};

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

    // A live effect: play-on-awake off, stopped, its object active. A missing or removed one
    // is left alone.
    template <ParticleEffectLike Effect>
    void InitFx(const host::Ref<Effect>& effect) {
        Effect* fx = effect.Get();
        if (!fx) return;
        fx->SetPlayOnAwake(false);
        fx->Stop();
        host::ObjectExtensions::ToggleActive(*fx, true);
    }
    template <ParticleEffectLike Effect>
    void InitFx(Effect* effect) {
        InitFx(host::Ref<Effect>(effect));
    }
    template <ParticleEffectLike Effect>
    void PlayFx(Effect& effect) {
        effect.Play();
    }
    template <ParticleEffectLike Effect>
    void StopFx(Effect& effect) {
        effect.Stop();
    }
};
