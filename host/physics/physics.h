#pragma once

#include <glm/vec3.hpp>

namespace host {

// Settings of the current engine's physics world. The world steps in the frame's fixed steps
// (FrameTime::kFixedDeltaTime), after the fixed-rate steps of components; trigger callbacks run
// after each step, in a stable order: by trigger, in the order the triggers entered the world,
// then by the other collider in that same order. The same scene, seed and inputs give the same
// poses, bit for bit.
namespace Physics {

// (0, -9.81, 0) at first.
glm::vec3 Gravity();
void SetGravity(const glm::vec3& gravity);

// The layer collision matrix: every pair of layers collides (and triggers) at first.
// A body's own layer is its object's; a static collider's or a trigger's is its own object's.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);

}  // namespace Physics
}  // namespace host
