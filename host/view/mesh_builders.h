#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include <glm/vec3.hpp>

namespace host {

class Mesh;

// The shapes the builders make, so that content needs no art files.
enum class MeshShape : uint8_t { Sphere, Capsule, Box, Cylinder, Cone, Blade };

// "sphere", "capsule", "box", "cylinder", "cone", "blade": the names scene data uses.
std::string_view MeshShapeName(MeshShape shape);
bool MeshShapeFromName(std::string_view name, MeshShape& shape);

// Procedural meshes with smooth normals on curved surfaces and flat ones on faces. Round shapes
// stand on the y axis; `segments` go round it (at least 3), `rings` from pole to pole (at
// least 2). All are centred on the origin except the blade, which starts there.
namespace MeshBuilders {

std::unique_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 12);
// `height` from end to end, at least twice the radius.
std::unique_ptr<Mesh> Capsule(float radius, float height, int segments = 24, int rings = 12);
std::unique_ptr<Mesh> Box(glm::vec3 size);
std::unique_ptr<Mesh> Cylinder(float radius, float height, int segments = 24);
// The point up.
std::unique_ptr<Mesh> Cone(float radius, float height, int segments = 24);
// A sword's blade up the y axis from the origin: a diamond cross-section `width` across (x)
// and `thickness` deep (z), its last quarter narrowing to a point at `length`.
std::unique_ptr<Mesh> Blade(float length, float width, float thickness);

// The shape that fills a box of `size` (a blade: from the origin up): a sphere becomes an
// ellipsoid; a capsule is size.x across and size.y long, squeezed to size.z in depth.
std::unique_ptr<Mesh> Build(MeshShape shape, glm::vec3 size, int segments = 24);

}  // namespace MeshBuilders
}  // namespace host
