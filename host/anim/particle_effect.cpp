#include "host/anim/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "host/anim/animation_stage.h"
#include "host/core/engine.h"
#include "host/core/fields.h"
#include "host/core/transform.h"

namespace host {

HOST_DEFINE_TYPE(ParticleEffect, "ParticleEffect", [](auto& t) {
    t.Field("playOnAwake", &ParticleEffect::playOnAwake);
    t.Field("duration", &ParticleEffect::duration);
    t.Field("looping", &ParticleEffect::looping);
    t.Field("bursts", &ParticleEffect::bursts);
    t.Field("rateOverTime", &ParticleEffect::rateOverTime);
    t.Field("startLifetime", &ParticleEffect::startLifetime);
    t.Field("startSpeed", &ParticleEffect::startSpeed);
    t.Field("startSize", &ParticleEffect::startSize);
    t.Field("startColor", &ParticleEffect::startColor);
    t.Field("sizeOverLifetime", &ParticleEffect::sizeOverLifetime);
    t.Field("colorOverLifetime", &ParticleEffect::colorOverLifetime);
    t.Field("gravityModifier", &ParticleEffect::gravityModifier);
    t.Field("shape", &ParticleEffect::shape);
    t.Field("simulationSpace", &ParticleEffect::simulationSpace);
    t.Field("maxParticles", &ParticleEffect::maxParticles);
    t.Field("blend", &ParticleEffect::blend);
    t.Method("Play", &ParticleEffect::Play);
    t.Method("Clear", &ParticleEffect::Clear);
})

namespace {

constexpr float kGravity = 9.81f;
// A looping cycle shorter than this would make a long frame spin.
constexpr float kShortestDuration = 0.01f;

}  // namespace

// The effect's pose is read for the first particle that needs it: a play whose bursts are
// over emits nothing for the rest of its duration.
struct ParticleEffect::Emitter {
    const Component* world = nullptr;  // the pose to emit into the world from; none for local
    bool posed = false;
    glm::mat4 toWorld{1.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 gravity{0.f};  // in the simulation space
    size_t room = 0;         // the most particles the pool may hold

    void IntoWorld(glm::vec3& position, glm::vec3& direction) {
        if (!world) return;
        if (!posed) {
            const Transform& pose = world->GetTransform();
            toWorld = pose.LocalToWorld();
            rotation = pose.Rotation();
            posed = true;
        }
        position = glm::vec3(toWorld * glm::vec4(position, 1.f));
        direction = rotation * direction;
    }
};

void ParticleEffect::OnCreate() {
    Component::OnCreate();
    Reset();
}

void ParticleEffect::Reset() {
    Stop(ParticleStop::EmittingAndClear);
    random_.Seed(
        static_cast<uint64_t>(Engine::Current().Rand().Range(0, std::numeric_limits<int>::max())));
    time_ = 0.f;
    emitDebt_ = 0.f;
}

void ParticleEffect::OnEnable() {
    Component::OnEnable();
    AnimationStage::Add(*this);
    if (playOnAwake) Play();
    Wake();  // played while disabled
}

void ParticleEffect::OnDisable() {
    Component::OnDisable();
    AnimationStage::Remove(*this);
    if (awake_) AnimationStage::Sleep(*this);
    awake_ = false;
    Stop(ParticleStop::EmittingAndClear);
}

void ParticleEffect::Wake() {
    if (awake_ || !IsAlive() || !ActiveAndEnabled()) return;
    AnimationStage::Wake(*this);
    awake_ = true;
}

float ParticleEffect::Duration() const {
    return std::max(duration, kShortestDuration);
}

void ParticleEffect::Play() {
    if (IsEmitting()) return;
    playing_ = true;
    time_ = 0.f;
    emitDebt_ = 0.f;
    Wake();
}

void ParticleEffect::Stop(ParticleStop how) {
    playing_ = false;
    if (how == ParticleStop::EmittingAndClear) Clear();
}

glm::mat4 ParticleEffect::SimulationToWorld() const {
    return simulationSpace == ParticleSpace::Local ? GetTransform().LocalToWorld() : glm::mat4(1.f);
}

void ParticleEffect::FetchFields() const {
    __builtin_prefetch(&duration);
    __builtin_prefetch(&gravityModifier);
    __builtin_prefetch(&particles_);
    __builtin_prefetch(&playing_);
}

void ParticleEffect::FetchParticles() const {
    particles_.Fetch();
    if (!bursts.empty()) __builtin_prefetch(bursts.data());
}

bool ParticleEffect::Advance(float deltaTime) {
    if (IsAlive() && deltaTime > 0.f) Simulate(deltaTime);
    awake_ = IsAlive();
    return awake_;
}

void ParticleEffect::Simulate(float deltaTime) {
    Emitter emitter;
    const glm::vec3 down(0.f, -kGravity * gravityModifier, 0.f);
    // Local gravity turns with the object.
    if (simulationSpace == ParticleSpace::World) {
        emitter.world = this;
        emitter.gravity = down;
    } else {
        emitter.gravity =
            gravityModifier != 0.f ? glm::inverse(GetTransform().Rotation()) * down : down;
    }
    particles_.Advance(deltaTime, emitter.gravity);
    if (IsEmitting()) Emit(deltaTime, emitter);
    if (playing_ && !looping && time_ >= Duration() && particles_.Empty()) playing_ = false;
}

// The frame covers [time_, time_ + deltaTime) of the play, cycle by cycle; a play that does
// not loop also takes a burst at its very end.
void ParticleEffect::Emit(float deltaTime, Emitter& emitter) {
    // Taken at the first emission rather than at creation: an effect made in code has its
    // fields set after it was added.
    emitter.room = static_cast<size_t>(std::max(maxParticles, 0));
    particles_.Reserve(emitter.room);
    const float cycle = Duration();
    float offset = 0.f;  // seconds into the frame
    while (offset < deltaTime && (looping || time_ < cycle)) {
        const float left = cycle - time_;
        const float span = std::min(deltaTime - offset, left);
        const bool ends = span >= left;
        const float end = time_ + span;
        for (const ParticleBurst& burst : bursts) {
            const bool inside = burst.time >= time_ &&
                                (burst.time < end || (ends && !looping && burst.time <= cycle));
            if (!inside) continue;
            const float age = deltaTime - (offset + burst.time - time_);
            for (int n = 0; n < burst.count; ++n) Spawn(age, emitter);
        }
        if (rateOverTime > 0.f) {
            const float owed = emitDebt_ + rateOverTime * span;
            const int count = static_cast<int>(owed);
            for (int n = 1; n <= count; ++n) {
                const float due = (static_cast<float>(n) - emitDebt_) / rateOverTime;
                Spawn(deltaTime - (offset + due), emitter);
            }
            emitDebt_ = owed - static_cast<float>(count);
        }
        offset += span;
        time_ = ends ? (looping ? 0.f : cycle) : end;
    }
}

void ParticleEffect::Spawn(float age, Emitter& emitter) {
    Particle p;
    glm::vec3 position;
    glm::vec3 direction;
    // Drawn even when the pool is full, so that a full pool does not shift later numbers.
    shape.Sample(random_, position, direction);
    const float speed = startSpeed.Draw(random_);
    p.lifetime = startLifetime.Draw(random_);
    p.startSize = startSize.Draw(random_);
    p.startColor = startColor.Draw(random_);
    if (particles_.Count() >= emitter.room || !(age < p.lifetime)) return;
    emitter.IntoWorld(position, direction);
    age = std::max(age, 0.f);
    p.age = age;
    p.velocity = direction * speed + emitter.gravity * age;
    p.position = position + direction * speed * age + 0.5f * emitter.gravity * age * age;
    particles_.Add(p);
}

}  // namespace host
