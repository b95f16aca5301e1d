#pragma once

#include <span>

namespace host {

class Animator;
class ParticleEffect;

// The engine's animation stage: every enabled animator, then every enabled particle effect,
// each in the order they were enabled, advanced by the frame's scaled time. Components join
// in their enable step and leave in their disable step; one that joins during the stage
// starts with the next frame.
namespace AnimationStage {
void Add(Animator& animator);
void Remove(Animator& animator);
void Add(ParticleEffect& effect);
void Remove(ParticleEffect& effect);

// The current engine's members, in the order they were enabled: what a renderer draws and the
// debug dump shows. Read them outside the stage.
std::span<Animator* const> Animators();
std::span<ParticleEffect* const> Effects();
}  // namespace AnimationStage

}  // namespace host
