#pragma once

#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace host {
class Mesh;
}

// Pieces from which the figures are put together: a figure is one mesh of painted primitives,
// so a renderer draws it in one go and content needs no art files.
namespace content {

// Adds `part` to `into`, placed by `pose` and painted `color`.
void AppendPart(host::Mesh& into, const host::Mesh& part, const glm::mat4& pose, glm::vec4 color);

// Pose helpers for AppendPart: a move, then a turn (degrees about x, y, z), then a stretch.
glm::mat4 Pose(glm::vec3 position, glm::vec3 degrees = glm::vec3(0.f),
               glm::vec3 scale = glm::vec3(1.f));

// The upper half of a sphere standing on the y = 0 plane, its flat face (the cut) facing down
// in its own colour: one piece of a cut round fruit.
std::unique_ptr<host::Mesh> HalfSphere(float radius, glm::vec4 skin, glm::vec4 cut,
                                       int segments = 20);

// A flat disc in the y = 0 plane facing `up` (+y) or down.
std::unique_ptr<host::Mesh> Disc(float radius, bool up, int segments = 24);

}  // namespace content
