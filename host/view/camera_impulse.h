#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "host/core/component.h"

namespace host {

// The shape of one camera shake: how far it throws the camera at first, how fast it shakes
// and how long it takes to die away.
struct ImpulseSignal {
    float amplitude = 0.12f;  // world units
    float frequency = 22.f;   // shakes per second
    float duration = 0.35f;   // seconds
};

// Emits camera shakes: each impulse gives the main camera a short shake that dies away.
class CameraImpulseSource : public Component {
    HOST_TYPE(CameraImpulseSource, Component)
  public:
    // Authored: the signal, and a force that scales every impulse's amplitude.
    float amplitude = ImpulseSignal{}.amplitude;
    float frequency = ImpulseSignal{}.frequency;
    float duration = ImpulseSignal{}.duration;
    float force = 1.f;

    ImpulseSignal Signal() const { return {amplitude, frequency, duration}; }

    // One impulse of the authored signal, `scale` times as strong. Without a main camera
    // there is nothing to shake and nothing happens.
    void GenerateImpulse(float scale = 1.f);
};

// Shakes the camera it sits on (added to the main camera by its first impulse): the impulses
// under way add up to an offset in the camera's own x-y plane, applied to the main camera after
// every late step and after its camera view has placed it. Whatever else moves the camera
// during a frame stays in charge of where the shake is centred.
class CameraImpulseListener : public Component {
    HOST_TYPE(CameraImpulseListener, Component)
  public:
    void AddImpulse(const ImpulseSignal& signal, float strength);

    size_t ActiveImpulses() const { return impulses_.size(); }
    // The offset applied this frame, in the camera's parent space.
    glm::vec3 Offset() const { return offset_; }

    // Advances the impulses and moves the camera (the scene view calls it for the main camera).
    void Shake(float deltaTime);

    void OnDisable() override;

  private:
    struct Impulse {
        ImpulseSignal signal;
        float strength;
        float elapsed;
        float phaseX;
        float phaseY;
    };
    void Restore();

    std::vector<Impulse> impulses_;
    glm::vec3 base_{0.f};
    glm::vec3 written_{0.f};
    glm::vec3 offset_{0.f};
    bool applied_ = false;
};

}  // namespace host
