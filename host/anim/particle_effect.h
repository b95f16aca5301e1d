#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "host/anim/particle_pool.h"
#include "host/anim/particle_settings.h"
#include "host/anim/particle_view.h"
#include "host/core/component.h"
#include "host/core/random.h"

namespace host {

// Emits and moves particles for a renderer to draw as camera-facing quads, in the frame's
// animation stage on the engine's scaled time. A play runs `duration` seconds (again and again
// when looping): each burst at its time, and `rateOverTime` particles a second in between,
// spread over the frame as if emitted at their own moments. The particles live in a pool of
// `maxParticles`, taken at the first emission and kept, so playing again allocates nothing;
// emission beyond it is dropped. Each effect draws from a random source of its own, seeded by
// one number from the engine's when it is created: the game's random sequence does not depend
// on how many particles are emitted or when.
class ParticleEffect : public Component {
    HOST_TYPE(ParticleEffect, Component)
  public:
    // Authored.
    bool playOnAwake = true;  // plays whenever it is enabled
    float duration = 5.f;
    bool looping = true;
    std::vector<ParticleBurst> bursts;
    float rateOverTime = 10.f;
    ValueRange startLifetime{5.f, 5.f};
    ValueRange startSpeed{5.f, 5.f};
    ValueRange startSize{1.f, 1.f};
    ColorRange startColor;
    LifetimeCurve<float> sizeOverLifetime;
    LifetimeCurve<glm::vec4> colorOverLifetime;
    float gravityModifier = 0.f;  // times 9.81 m/s² downwards in the world
    ParticleShape shape;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    ParticleBlend blend = ParticleBlend::Alpha;

    // Starts a play from its beginning; while one is emitting, nothing changes. Particles of
    // an earlier play live on.
    void Play();
    void Stop(ParticleStop how = ParticleStop::Emitting);
    // Removes every live particle; emission goes on if it was playing.
    void Clear() { particles_.Clear(); }
    // As just created: stopped, no particles, a new seed drawn from the engine's random numbers
    // (for an effect kept for reuse).
    void Reset();

    // Played and not stopped, until a play that does not loop has ended and its particles died.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return playing_ && (looping || time_ < Duration()); }
    bool IsAlive() const { return playing_ || !particles_.Empty(); }
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool play) { playOnAwake = play; }
    // Seconds into the play (into the current cycle when looping).
    float PlayTime() const { return time_; }

    // Live particles as drawn, for a renderer and for tests; positions are in the simulation
    // space.
    ParticleView Particles() const { return {particles_, sizeOverLifetime, colorOverLifetime}; }
    size_t ParticleCount() const { return particles_.Count(); }
    // From the simulation space to the world: the object's for local simulation, else none.
    glm::mat4 SimulationToWorld() const;

    // One frame of the animation stage: live particles age and move, then new ones are emitted.
    // Whether the effect is still alive after it.
    bool Advance(float deltaTime);
    // For the stage, an effect or two before it advances this one: asks the memory for the
    // fields a frame reads, then (once those have come) for the particles and the bursts.
    void FetchFields() const;
    void FetchParticles() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Emitter;  // the effect's pose and gravity for one frame

    float Duration() const;
    // Into the stage's effects advanced each frame, when enabled and alive.
    void Wake();
    void Simulate(float deltaTime);  // Advance for an alive effect
    void Emit(float deltaTime, Emitter& emitter);
    // One particle emitted `age` seconds before the end of this frame.
    void Spawn(float age, Emitter& emitter);

    // A frame reads these with the authored fields just above them; the random source's
    // 2.5 KB come last, read only to emit.
    ParticlePool particles_;
    float time_ = 0.f;
    float emitDebt_ = 0.f;  // the fraction of a particle that the rate owes
    bool playing_ = false;
    bool awake_ = false;  // among the stage's effects advanced each frame
    Random random_;
};

}  // namespace host
