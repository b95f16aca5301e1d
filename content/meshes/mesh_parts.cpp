/*
 * Builds painted meshes out of simpler ones. AppendPart copies a part's vertices and triangles
 * into a growing mesh, whose positions, normals and colours stay parallel arrays that the indices
 * address, and Pose makes the matrix that places the part. Disc and HalfSphere compute their
 * points from angles; HalfSphere then joins its dome and a downward Disc through AppendPart, so
 * that each gets its own colour.
 */
#include "content/meshes/mesh_parts.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "host/view/mesh.h"

namespace content {

void AppendPart(host::Mesh& into, const host::Mesh& part, const glm::mat4& pose, glm::vec4 color) {
    // Must be read before the loop below adds vertices: if `into` already holds 25, the part's
    // index 3 becomes 28.
    const auto base = static_cast<uint32_t>(into.positions.size());
    // Normals turn with the inverse transpose, so that stretched parts still shade right.
    const glm::mat3 normalPose = glm::transpose(glm::inverse(glm::mat3(pose)));
    // A mirroring pose turns every triangle inside out; the corners swap back.
    const bool mirrored = glm::determinant(glm::mat3(pose)) < 0.f;
    // Vertices that had no colour become white first; otherwise the new colours would land on the
    // old vertices.
    if (into.colors.size() < into.positions.size())
        into.colors.resize(into.positions.size(), glm::vec4(1.f));
    for (size_t i = 0; i < part.positions.size(); ++i) {
        into.positions.push_back(glm::vec3(pose * glm::vec4(part.positions[i], 1.f)));
        into.normals.push_back(glm::normalize(normalPose * part.normals[i]));
        // A part that is already painted is tinted rather than repainted, so white keeps its own
        // colours.
        into.colors.push_back(part.colors.empty() ? color : part.colors[i] * color);
    }
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        into.indices.push_back(base + part.indices[i]);
        into.indices.push_back(base + part.indices[mirrored ? i + 2 : i + 1]);
        into.indices.push_back(base + part.indices[mirrored ? i + 1 : i + 2]);
    }
}

glm::mat4 Pose(glm::vec3 position, glm::vec3 degrees, glm::vec3 scale) {
    glm::mat4 pose = glm::translate(glm::mat4(1.f), position);
    // Each factor goes on the right, so a vertex meets them in reverse: stretch, turn about z, x,
    // y, then the move. With position (0, 1, 0), 90 degrees about y and scale (2, 1, 1), the point
    // (1, 0, 0) goes to (2, 0, 0), (0, 0, -2) and at last (0, 1, -2).
    pose = glm::rotate(pose, glm::radians(degrees.y), {0.f, 1.f, 0.f});
    pose = glm::rotate(pose, glm::radians(degrees.x), {1.f, 0.f, 0.f});
    pose = glm::rotate(pose, glm::radians(degrees.z), {0.f, 0.f, 1.f});
    return glm::scale(pose, scale);
}

std::unique_ptr<host::Mesh> Disc(float radius, bool up, int segments) {
    auto mesh = std::make_unique<host::Mesh>();
    const glm::vec3 normal{0.f, up ? 1.f : -1.f, 0.f};
    mesh->positions.push_back(glm::vec3(0.f));
    mesh->normals.push_back(normal);
    for (int i = 0; i < segments; ++i) {
        const float a =
            2.f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        mesh->positions.push_back({radius * std::cos(a), 0.f, radius * std::sin(a)});
        mesh->normals.push_back(normal);
    }
    for (int i = 0; i < segments; ++i) {
        const auto a = static_cast<uint32_t>(1 + i);
        // The modulo closes the rim: with 24 segments the last triangle joins vertices 24 and 1.
        const auto b = static_cast<uint32_t>(1 + (i + 1) % segments);
        // Seen from above, x to z turns clockwise: up-facing corners go centre, b, a.
        mesh->indices.insert(mesh->indices.end(), {0u, up ? b : a, up ? a : b});
    }
    return mesh;
}

std::unique_ptr<host::Mesh> HalfSphere(float radius, glm::vec4 skin, glm::vec4 cut, int segments) {
    auto dome = std::make_unique<host::Mesh>();
    // A quarter of the segments gives rows the same angular step as columns: 20 segments make 5
    // rings of 18 degrees.
    const int rings = std::max(segments / 4, 2);
    const float pi = std::numbers::pi_v<float>;
    // Rows of the dome from the equator (row 0) to the pole (row `rings`).
    for (int row = 0; row <= rings; ++row) {
        const float polar = 0.5f * pi * static_cast<float>(row) / static_cast<float>(rings);
        // The first column is repeated at the end, so a row holds segments + 1 vertices, the
        // stride that `at` uses.
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.f * pi * static_cast<float>(i) / static_cast<float>(segments);
            const glm::vec3 n{std::cos(polar) * std::cos(a), std::sin(polar),
                              std::cos(polar) * std::sin(a)};
            dome->positions.push_back(n * radius);
            dome->normals.push_back(n);
        }
    }
    const auto at = [&](int row, int i) { return static_cast<uint32_t>(row * (segments + 1) + i); };
    for (int row = 0; row < rings; ++row) {
        for (int i = 0; i < segments; ++i) {
            const uint32_t a = at(row, i), b = at(row, i + 1), c = at(row + 1, i),
                           d = at(row + 1, i + 1);
            dome->indices.insert(dome->indices.end(), {a, c, b, b, c, d});
        }
    }
    auto mesh = std::make_unique<host::Mesh>();
    AppendPart(*mesh, *dome, glm::mat4(1.f), skin);
    // Same radius and segments as the dome, so both rims meet point for point, while separate
    // vertices keep the edge sharp.
    AppendPart(*mesh, *Disc(radius, false, segments), glm::mat4(1.f), cut);
    return mesh;
}

}  // namespace content
