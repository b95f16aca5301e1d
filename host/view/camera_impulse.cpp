/*
 * Turns impulses into a fading offset on the main camera's local position. GenerateImpulse queues
 * an impulse on a listener that it adds on demand; Shake then ages the queue, sums one sine wave
 * per axis for each impulse and writes the result. The centre, the last written position and the
 * applied flag are shared by Shake and Restore, which use them to tell the listener's own write
 * from a move by other code, so that offsets never pile up.
 */
#include "host/view/camera_impulse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/core/engine.h"
#include "host/core/fields.h"
#include "host/core/scene_object.h"
#include "host/core/transform.h"
#include "host/view/camera.h"

namespace host {

HOST_DEFINE_TYPE(CameraImpulseSource, "CameraImpulseSource", [](auto& t) {
    t.Field("amplitude", &CameraImpulseSource::amplitude);
    t.Field("frequency", &CameraImpulseSource::frequency);
    t.Field("duration", &CameraImpulseSource::duration);
    t.Field("force", &CameraImpulseSource::force);
})

HOST_DEFINE_TYPE(CameraImpulseListener, "CameraImpulseListener", host::NoFields)

void CameraImpulseSource::GenerateImpulse(float scale) {
    Camera* camera = Camera::Main();
    if (!camera) return;
    auto* listener = camera->Get<CameraImpulseListener>();
    if (!listener) listener = &camera->Add<CameraImpulseListener>();
    listener->AddImpulse(Signal(), force * scale);
}

void CameraImpulseListener::AddImpulse(const ImpulseSignal& signal, float strength) {
    // Written as negated comparisons so that NaN is turned away too. A positive duration also
    // keeps the division in Shake defined.
    if (!(signal.duration > 0.f) || !(std::abs(strength * signal.amplitude) > 0.f)) return;
    Random& random = Engine::Current().Rand();
    const float tau = 2.f * std::numbers::pi_v<float>;
    impulses_.push_back({signal, strength, 0.f, random.Range(0.f, tau), random.Range(0.f, tau)});
}

void CameraImpulseListener::Shake(float dt) {
    Transform& transform = GetTransform();
    // A camera moved by someone else since the last shake is centred where it was put.
    if (!applied_ || transform.LocalPosition() != written_) base_ = transform.LocalPosition();
    glm::vec2 shake{0.f};
    const float tau = 2.f * std::numbers::pi_v<float>;
    for (Impulse& impulse : impulses_) {
        impulse.elapsed += dt;
        const float left = 1.f - impulse.elapsed / impulse.signal.duration;
        if (left <= 0.f) continue;
        // Squaring makes the shake fade fast at first: halfway through, an amplitude of 0.12 at
        // strength 1 is down to 0.03.
        const float size = impulse.signal.amplitude * impulse.strength * left * left;
        const float turns = impulse.signal.frequency * impulse.elapsed;
        // Two unrelated rates, so that the camera wanders rather than swings on a line.
        shake.x += size * std::sin(tau * turns + impulse.phaseX);
        shake.y += size * std::sin(tau * turns * 1.31f + impulse.phaseY);
    }
    std::erase_if(impulses_, [](const Impulse& impulse) {
        return impulse.elapsed >= impulse.signal.duration;
    });
    if (impulses_.empty()) {
        Restore();
        return;
    }
    // The shake is in the camera's own axes, but the local position is in its parent's, hence the
    // rotation.
    offset_ = transform.LocalRotation() * glm::vec3(shake, 0.f);
    written_ = base_ + offset_;
    transform.SetLocalPosition(written_);
    applied_ = true;
}

void CameraImpulseListener::OnDisable() {
    Component::OnDisable();
    impulses_.clear();
    Restore();
}

void CameraImpulseListener::Restore() {
    offset_ = glm::vec3(0.f);
    if (!applied_) return;
    Transform& transform = GetTransform();
    // Exact equality means nobody has moved the camera since the last shake; otherwise its new
    // place is kept.
    if (transform.LocalPosition() == written_) transform.SetLocalPosition(base_);
    applied_ = false;
}

}  // namespace host
