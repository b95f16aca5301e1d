#pragma once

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
}  // namespace AnimationStage

}  // namespace host
