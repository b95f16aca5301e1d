/*
 * Checks a mesh's arrays and derives normals and bounds from them. The arrays are open to content
 * and code alike, so nothing keeps them consistent between calls; Problem reports the first broken
 * rule it meets as text.
 */
#include "host/view/mesh.h"

#include <glm/geometric.hpp>

#include "host/core/fields.h"

namespace host {

HOST_DEFINE_TYPE(Mesh, "Mesh", [](auto& t) {
    t.Field("positions", &Mesh::positions);
    t.Field("normals", &Mesh::normals);
    t.Field("colors", &Mesh::colors);
    t.Field("indices", &Mesh::indices);
})

std::string Mesh::Problem() const {
    if (indices.size() % 3 != 0) return "the index count is not a multiple of 3";
    if (normals.size() != positions.size()) return "there is not one normal per position";
    if (!colors.empty() && colors.size() != positions.size())
        return "there is not one colour per position";
    // With 4 positions, index 3 passes and 4 is refused. A mesh with no data at all passes every
    // check.
    for (uint32_t index : indices) {
        if (index >= positions.size()) return "an index is past the last position";
    }
    return {};
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.f));
    // One or two leftover indices are ignored: 7 indices give the triangles at 0 and 3.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Lets this run on a mesh that Problem would refuse, without reading past the positions.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // The cross product's length is twice the area: larger triangles weigh more.
        const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        // A vertex without triangles, or whose normals cancel out, gets straight up instead of a
        // division by zero.
        n = length > 0.f ? n / length : glm::vec3(0.f, 1.f, 0.f);
    }
}

Mesh::Bounds Mesh::GetBounds() const {
    if (positions.empty()) return {};
    Bounds bounds{positions.front(), positions.front()};
    for (const glm::vec3& p : positions) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

}  // namespace host
