#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "content/meshes/figures.h"
#include "host/core/engine.h"
#include "host/core/resources.h"
#include "host/view/mesh.h"

namespace {

host::Mesh& Load(const char* name) {
    host::Mesh* mesh = host::Resources::Load<host::Mesh>(name);
    EXPECT_NE(mesh, nullptr) << name;
    static host::Mesh empty;
    return mesh ? *mesh : empty;
}

}  // namespace

// Every mesh can be drawn, is painted, and faces out: each triangle's winding agrees with the
// normals of its corners (a part placed inside out would not).
TEST(FiguresTest, EveryMeshIsWellFormedPaintedAndFacesOut) {
    host::Engine engine;
    for (const auto& named : content::Meshes::All()) {
        SCOPED_TRACE(named.name);
        const host::Mesh& mesh = Load(named.name);
        EXPECT_EQ(mesh.Problem(), "");
        EXPECT_GT(mesh.TriangleCount(), 10u);
        EXPECT_EQ(mesh.colors.size(), mesh.VertexCount());
        size_t inward = 0;
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
            const glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a],
                                              mesh.positions[c] - mesh.positions[a]);
            if (glm::length(face) < 1e-9f) continue;  // a pole's sliver
            const glm::vec3 corners = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
            if (glm::dot(face, corners) <= 0.f) ++inward;
        }
        EXPECT_EQ(inward, 0u);
    }
}

// A piece is the whole's half beyond its cut at x = 0, so that two of them, one turned about
// y, put the whole back together where it was cut.
TEST(FiguresTest, EachFruitsPieceIsTheHalfOfItsWholeBeyondTheCut) {
    host::Engine engine;
    for (const std::string fruit : {"Watermelon", "Apple", "Orange", "Banana"}) {
        SCOPED_TRACE(fruit);
        const host::Mesh::Bounds whole = Load(("meshes/" + fruit).c_str()).GetBounds();
        const host::Mesh::Bounds half = Load(("meshes/" + fruit + "Half").c_str()).GetBounds();
        EXPECT_NEAR(half.min.x, 0.f, 0.01f);
        EXPECT_NEAR(half.max.x, whole.max.x, 0.08f);
        EXPECT_NEAR(half.max.z, whole.max.z, 0.02f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(half.min[axis], whole.min[axis] - 0.02f) << axis;
            EXPECT_LE(half.max[axis], whole.max[axis] + 0.02f) << axis;
        }
    }
}
