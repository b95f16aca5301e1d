/*
 * Builds meshes from two primitives: Lathe turns a profile about the y axis for the round shapes,
 * and ConvexFace adds flat polygons for the box and the blade. Both append vertices, normals and
 * outward-wound indices to the mesh they are given. Build picks a builder by shape and fits the
 * result to a box, either by passing the size on or by stretching a shape of unit size.
 */
#include "host/view/mesh_builders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "host/view/mesh.h"

namespace host {
namespace {

// The order must match the MeshShape enumerators, because both lookups below cast between a
// position here and the enum: Box is 2 and reads "box".
constexpr std::array<std::string_view, 6> kShapeNames = {"sphere",   "capsule", "box",
                                                         "cylinder", "cone",    "blade"};
constexpr float kPi = std::numbers::pi_v<float>;

// A point of a profile turned about the y axis: its distance from the axis, its height and its
// normal as (outwards, up).
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;
};

// A surface of revolution from a profile that runs from the bottom up. Neighbouring points at
// the same place (a rim where the normal turns) make no triangles between them; a point on the
// axis makes one triangle per segment instead of two.
void Lathe(Mesh& mesh, std::span<const ProfilePoint> profile, int segments) {
    // Callers pass at least 3 segments; fewer would enclose no volume.
    const auto columns = static_cast<uint32_t>(segments);
    // Indices count from the vertices already present, so a profile can be added to a mesh that
    // has some.
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    for (const ProfilePoint& p : profile) {
        for (uint32_t j = 0; j < columns; ++j) {
            // Four columns stand at 0, 90, 180 and 270 degrees; there is no extra column at 360,
            // so the seam shares its vertices.
            const float angle = 2.f * kPi * static_cast<float>(j) / static_cast<float>(columns);
            const glm::vec3 out{std::cos(angle), 0.f, std::sin(angle)};
            mesh.positions.push_back(out * p.radius + glm::vec3(0.f, p.y, 0.f));
            mesh.normals.push_back(
                glm::normalize(out * p.normal.x + glm::vec3(0.f, p.normal.y, 0.f)));
        }
    }
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        const ProfilePoint& lower = profile[k];
        const ProfilePoint& upper = profile[k + 1];
        if (lower.radius == upper.radius && lower.y == upper.y) continue;
        const auto row = first + static_cast<uint32_t>(k) * columns;
        for (uint32_t j = 0; j < columns; ++j) {
            const uint32_t a = row + j;
            // The remainder closes the ring: with 24 columns, column 23 joins up with column 0.
            const uint32_t b = row + (j + 1) % columns;
            const uint32_t c = b + columns;
            const uint32_t d = a + columns;
            // The first triangle has two corners on the lower row and the second has two on the
            // upper row. On the axis those two coincide and the triangle would have no area. A
            // sphere of 24 segments and 12 rings thus gets 2 * 24 + 10 * 48 = 528 triangles.
            if (lower.radius > 0.f) mesh.indices.insert(mesh.indices.end(), {a, c, b});
            if (upper.radius > 0.f) mesh.indices.insert(mesh.indices.end(), {a, d, c});
        }
    }
}

// A flat face of a convex solid: a fan of triangles with the face's own normal, wound away
// from a point inside the solid.
void ConvexFace(Mesh& mesh, std::initializer_list<glm::vec3> corners, glm::vec3 inside) {
    // Needs at least three corners, in order around the outline; their direction of turn does not
    // matter. The first three set the normal for the whole face, so the corners must lie in one
    // plane.
    const std::vector<glm::vec3> points(corners);
    const glm::vec3 cross = glm::cross(points[1] - points[0], points[2] - points[0]);
    const float area = glm::length(cross);
    glm::vec3 normal = area > 0.f ? cross / area : glm::vec3(0.f, 1.f, 0.f);  // a flat solid
    // A negative dot product means the normal points towards the inside. Normal and index order
    // are then reversed together, so that shading and winding agree.
    const bool flip = glm::dot(normal, points[0] - inside) < 0.f;
    if (flip) normal = -normal;
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    // Corners are copied for each face instead of shared with its neighbours, since a shared
    // vertex could hold just one normal and the edges would look rounded.
    for (const glm::vec3& p : points) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(normal);
    }
    // Four corners give the triangles 0-1-2 and 0-2-3.
    for (uint32_t i = 1; i + 1 < points.size(); ++i) {
        if (flip) {
            mesh.indices.insert(mesh.indices.end(), {first, first + i + 1, first + i});
        } else {
            mesh.indices.insert(mesh.indices.end(), {first, first + i, first + i + 1});
        }
    }
}

// Half a sphere's profile about a centre height, from the pole at `fromAngle` to `toAngle`.
void Arc(std::vector<ProfilePoint>& profile, float radius, float centre, float fromAngle,
         float toAngle, int steps) {
    // Both ends are included, so n steps add n + 1 points.
    for (int i = 0; i <= steps; ++i) {
        const float angle =
            fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(steps);
        const glm::vec2 n{std::cos(angle), std::sin(angle)};
        // The poles lie exactly on the axis, whatever the cosine's rounding.
        profile.push_back({std::abs(n.x) < 1e-6f ? 0.f : radius * n.x, centre + radius * n.y, n});
    }
}

// Stretches a mesh; normals go by the inverse of the stretch.
void Stretch(Mesh& mesh, glm::vec3 scale) {
    for (glm::vec3& p : mesh.positions) p *= scale;
    // A scale of (1, 0.5, 1) doubles a normal's y before it is made unit length again, which keeps
    // it at right angles to the flattened surface. The floor keeps the inverse finite when a size
    // is 0.
    const glm::vec3 inverse = 1.f / glm::max(glm::abs(scale), glm::vec3(1e-6f));
    for (glm::vec3& n : mesh.normals) n = glm::normalize(n * inverse);
}

std::unique_ptr<Mesh> MakeMesh(std::string_view name) {
    auto mesh = std::make_unique<Mesh>();
    mesh->SetName(std::string(name));
    return mesh;
}

}  // namespace

std::string_view MeshShapeName(MeshShape shape) {
    return kShapeNames[static_cast<size_t>(shape)];
}

bool MeshShapeFromName(std::string_view name, MeshShape& shape) {
    const auto* found = std::find(kShapeNames.begin(), kShapeNames.end(), name);
    // An unknown name leaves `shape` untouched, so the result must be tested before it is used.
    if (found == kShapeNames.end()) return false;
    shape = static_cast<MeshShape>(found - kShapeNames.begin());
    return true;
}

namespace MeshBuilders {

std::unique_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    auto mesh = MakeMesh("sphere");
    std::vector<ProfilePoint> profile;
    // Runs from the south pole to the north pole, because Lathe's winding faces outwards only for
    // a profile that goes up.
    Arc(profile, radius, 0.f, -kPi / 2, kPi / 2, std::max(rings, 2));
    Lathe(*mesh, profile, std::max(segments, 3));
    return mesh;
}

std::unique_ptr<Mesh> Capsule(float radius, float height, int segments, int rings) {
    auto mesh = MakeMesh("capsule");
    // Distance from the middle to each cap's centre: radius 0.5 and height 2 give 0.5, so the ends
    // lie at -1 and 1. A height below twice the radius gives 0, and the shape becomes a sphere.
    const float half = std::max(height * 0.5f - radius, 0.f);
    // The rings are shared between the two caps: 12 rings give 6 steps each.
    const int steps = std::max(rings / 2, 1);
    std::vector<ProfilePoint> profile;
    Arc(profile, radius, -half, -kPi / 2, 0.f, steps);
    std::vector<ProfilePoint> top;
    Arc(top, radius, half, 0.f, kPi / 2, steps);
    // Both arcs include their equator, and the band between these two points forms the straight
    // wall.
    profile.insert(profile.end(), top.begin(), top.end());
    Lathe(*mesh, profile, std::max(segments, 3));
    return mesh;
}

std::unique_ptr<Mesh> Box(glm::vec3 size) {
    auto mesh = MakeMesh("box");
    const glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        // The two axes that span the face: for axis 1 they are 2 and 0.
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (const float side : {-1.f, 1.f}) {
            std::array<glm::vec3, 4> corners;
            for (int i = 0; i < 4; ++i) {
                corners[static_cast<size_t>(i)][axis] = side * h[axis];
                // Signs along (u, v) run (-,-), (+,-), (+,+), (-,+), which is around the square as
                // the fan needs.
                corners[static_cast<size_t>(i)][u] = (i == 1 || i == 2 ? 1.f : -1.f) * h[u];
                corners[static_cast<size_t>(i)][v] = (i >= 2 ? 1.f : -1.f) * h[v];
            }
            ConvexFace(*mesh, {corners[0], corners[1], corners[2], corners[3]}, glm::vec3(0.f));
        }
    }
    return mesh;
}

std::unique_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    auto mesh = MakeMesh("cylinder");
    const float h = height * 0.5f;
    // Each rim is listed twice, with the cap's normal and with the wall's. Lathe makes no
    // triangles between the twins, so the edge stays sharp.
    const ProfilePoint profile[] = {
        {0.f, -h, {0.f, -1.f}},  {radius, -h, {0.f, -1.f}}, {radius, -h, {1.f, 0.f}},
        {radius, h, {1.f, 0.f}}, {radius, h, {0.f, 1.f}},   {0.f, h, {0.f, 1.f}},
    };
    Lathe(*mesh, profile, std::max(segments, 3));
    return mesh;
}

std::unique_ptr<Mesh> Cone(float radius, float height, int segments) {
    auto mesh = MakeMesh("cone");
    const float h = height * 0.5f;
    // At right angles to the slope, which runs (-radius, height) in the profile: radius 3 and
    // height 4 give (0.8, 0.6).
    const glm::vec2 side = glm::normalize(glm::vec2(height, radius));
    const ProfilePoint profile[] = {
        {0.f, -h, {0.f, -1.f}},
        {radius, -h, {0.f, -1.f}},
        {radius, -h, side},
        {0.f, h, side},
    };
    Lathe(*mesh, profile, std::max(segments, 3));
    return mesh;
}

std::unique_ptr<Mesh> Blade(float length, float width, float thickness) {
    auto mesh = MakeMesh("blade");
    const float shoulder = length * 0.75f;
    const auto ring = [&](float y) {
        return std::array<glm::vec3, 4>{
            glm::vec3(width * 0.5f, y, 0.f), glm::vec3(0.f, y, thickness * 0.5f),
            glm::vec3(-width * 0.5f, y, 0.f), glm::vec3(0.f, y, -thickness * 0.5f)};
    };
    const auto base = ring(0.f);
    const auto top = ring(shoulder);
    const glm::vec3 tip{0.f, length, 0.f};
    // On the axis, halfway up the straight part, and so within the solid; ConvexFace turns all
    // nine faces away from it.
    const glm::vec3 inside{0.f, shoulder * 0.5f, 0.f};
    for (size_t i = 0; i < 4; ++i) {
        const size_t next = (i + 1) % 4;
        ConvexFace(*mesh, {base[i], base[next], top[next], top[i]}, inside);
        ConvexFace(*mesh, {top[i], top[next], tip}, inside);
    }
    ConvexFace(*mesh, {base[0], base[1], base[2], base[3]}, inside);
    return mesh;
}

std::unique_ptr<Mesh> Build(MeshShape shape, glm::vec3 size, int segments) {
    std::unique_ptr<Mesh> mesh;
    switch (shape) {
        case MeshShape::Sphere:
            // One unit across, so that stretching by `size` makes it exactly fill the box.
            mesh = Sphere(0.5f, segments, std::max(segments / 2, 2));
            Stretch(*mesh, size);
            break;
        case MeshShape::Capsule: {
            // Stretching a unit capsule in y would distort its caps, so width and height go to the
            // builder and just the depth is squeezed: size (1, 2, 0.5) gives radius 0.5 and a z
            // scale of 0.5. The floor avoids a division by zero.
            const float across = std::max(size.x, 1e-6f);
            mesh = Capsule(across * 0.5f, size.y, segments, std::max(segments / 2, 2));
            Stretch(*mesh, {1.f, 1.f, size.z / across});
            break;
        }
        case MeshShape::Box:
            mesh = Box(size);
            break;
        case MeshShape::Cylinder:
            mesh = Cylinder(0.5f, 1.f, segments);
            Stretch(*mesh, size);
            break;
        case MeshShape::Cone:
            mesh = Cone(0.5f, 1.f, segments);
            Stretch(*mesh, size);
            break;
        case MeshShape::Blade:
            mesh = Blade(size.y, size.x, size.z);
            break;
    }
    return mesh;
}

}  // namespace MeshBuilders
}  // namespace host
