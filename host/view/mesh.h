#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "host/core/data_asset.h"

namespace host {

// Triangles to draw: authored as a data asset, or made by the procedural builders. Each
// triangle's corners wind so that cross(b - a, c - a) points out of the surface, in the
// object's own axes. A renderer checks Problem() before it takes a mesh in.
class Mesh : public DataAsset {
    HOST_TYPE(Mesh, DataAsset)
  public:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // one per position
    std::vector<glm::vec4> colors;   // empty, or one per position
    std::vector<uint32_t> indices;   // three per triangle

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }

    // Empty when the mesh can be drawn; otherwise what is wrong with it.
    std::string Problem() const;
    // Smooth normals: each vertex gets the area-weighted mean of its triangles' normals.
    void RecalculateNormals();

    struct Bounds {
        glm::vec3 min{0.f};
        glm::vec3 max{0.f};
    };
    // The box around every position; all zeros for an empty mesh.
    Bounds GetBounds() const;
};

}  // namespace host
