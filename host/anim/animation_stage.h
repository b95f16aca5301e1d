#pragma once

#include <span>

namespace host {

class Animator;
class ParticleEffect;

// The engine's animation stage: every enabled animator, then every enabled particle effect
// that is awake (playing, or with live particles), advanced by the frame's scaled time.
// Components join in their enable step and leave in their disable step; one that joins during
// the stage starts with the next frame. An effect wakes when it plays and sleeps again once it
// has nothing alive.
namespace AnimationStage {
void Add(Animator& animator);
void Remove(Animator& animator);
void Add(ParticleEffect& effect);
void Remove(ParticleEffect& effect);
// An effect joins the effects advanced each frame; it leaves when Advance says so, or here.
void Wake(ParticleEffect& effect);
void Sleep(ParticleEffect& effect);

// The current engine's members, in the order they were enabled: what a renderer draws and the
// debug dump shows. Read them outside the stage.
std::span<Animator* const> Animators();
std::span<ParticleEffect* const> Effects();
}  // namespace AnimationStage

}  // namespace host
