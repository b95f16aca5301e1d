/*
 * Builds solids of every shape and checks them as geometry, without drawing anything. Two helpers
 * do the main work: one measures the signed volume, the other matches the edges of neighbouring
 * triangles. Together they catch holes, flipped faces and wrong sizes, which a check of vertex
 * counts would miss. The last test covers the mesh's own validation, whose empty text means that
 * nothing is wrong.
 */
#include "host/view/mesh_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include <glm/geometric.hpp>

#include "host/view/mesh.h"

using host::Mesh;
using host::MeshShape;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Enclosed volume by the divergence theorem: positive only if every triangle faces outwards.
float Volume(const Mesh& mesh) {
    // Summed in double, since many small terms of either sign would lose digits in float.
    double volume = 0.0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3& a = mesh.positions[mesh.indices[i]];
        const glm::vec3& b = mesh.positions[mesh.indices[i + 1]];
        const glm::vec3& c = mesh.positions[mesh.indices[i + 2]];
        // The signed volume of the tetrahedron between the triangle and the origin. Parts outside
        // the solid cancel out, so the origin need not lie inside, as with the blade, which stands
        // on it.
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(volume);
}

// Every edge, matched by position, is used once in each direction: no holes, no flipped faces.
testing::AssertionResult Closed(const Mesh& mesh) {
    using Point = std::tuple<long, long, long>;
    // Vertices at one place may be stored several times with different normals, so indices cannot
    // be compared. Rounding to 1/10000 of a unit makes such copies equal.
    const auto key = [&](uint32_t index) {
        const glm::vec3 p = mesh.positions[index] * 1e4f;
        return Point{std::lround(p.x), std::lround(p.y), std::lround(p.z)};
    };
    std::map<std::pair<Point, Point>, int> edges;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        for (size_t k = 0; k < 3; ++k) {
            const Point from = key(mesh.indices[i + k]);
            const Point to = key(mesh.indices[i + (k + 1) % 3]);
            if (from == to) return testing::AssertionFailure() << "a degenerate triangle";
            ++edges[{from, to}];
        }
    }
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        // A count of 2 would mean two triangles running along an edge the same way, so one of them
        // is flipped or doubled. A missing reverse edge is a hole.
        if (count != 1 || back == edges.end() || back->second != 1)
            return testing::AssertionFailure() << "an edge without its opposite";
    }
    return testing::AssertionSuccess();
}

TEST(MeshBuildersTest, EveryShapeIsClosedFacesOutAndFillsItsBox) {
    const glm::vec3 size{0.6f, 1.6f, 0.4f};
    struct Case {
        MeshShape shape;
        float volume;  // of the exact shape; the tessellated one is a little smaller
        float tolerance;
    };
    const float rx = size.x / 2, rz = size.z / 2;
    // For the capsule, rx is 0.3, so 1.6 - 0.6 = 1.0 of the height is straight and the caps form
    // one ellipsoid, about 0.264 in all. For the blade the cross-section is 0.12, which gives 0.12
    // * 1.6 * 0.8333 = 0.16.
    const Case cases[] = {
        {MeshShape::Sphere, 4.f / 3.f * kPi * rx * (size.y / 2) * rz, 0.03f},
        {MeshShape::Capsule, kPi * rx * rz * (size.y - 2 * rx) + 4.f / 3.f * kPi * rx * rx * rz,
         0.03f},
        {MeshShape::Box, size.x * size.y * size.z, 1e-4f},
        {MeshShape::Cylinder, kPi * rx * rz * size.y, 0.02f},
        {MeshShape::Cone, kPi * rx * rz * size.y / 3.f, 0.02f},
        // A diamond prism three quarters up, then a pyramid.
        {MeshShape::Blade, size.x * size.z / 2 * size.y * (0.75f + 0.25f / 3.f), 1e-4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(host::MeshShapeName(c.shape)));
        const std::unique_ptr<Mesh> mesh = host::MeshBuilders::Build(c.shape, size, 24);
        ASSERT_EQ(mesh->Problem(), "");
        EXPECT_TRUE(Closed(*mesh));
        const float volume = Volume(*mesh);
        // Flat facets cut inside a curved surface, so the volume may fall short by the tolerance
        // but may exceed the exact one only by rounding.
        EXPECT_LE(volume, c.volume * (1 + 1e-4f));
        EXPECT_GE(volume, c.volume * (1 - c.tolerance));

        const Mesh::Bounds bounds = mesh->GetBounds();
        // The blade stands on y = 0 and grows upwards, while the other shapes are centred on the
        // origin.
        const glm::vec3 low =
            c.shape == MeshShape::Blade ? glm::vec3(-size.x / 2, 0.f, -size.z / 2) : -size / 2.f;
        EXPECT_LT(glm::distance(bounds.min, low), 1e-4f);
        EXPECT_LT(glm::distance(bounds.max, low + size), 1e-4f);

        // Normals are unit length and lean the same way as the faces they belong to.
        for (size_t i = 0; i < mesh->indices.size(); i += 3) {
            const uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], d = mesh->indices[i + 2];
            // Left at its raw length, because only the sign of the dot product with the normals
            // matters.
            const glm::vec3 face = glm::cross(mesh->positions[b] - mesh->positions[a],
                                              mesh->positions[d] - mesh->positions[a]);
            for (const uint32_t v : {a, b, d}) {
                ASSERT_NEAR(glm::length(mesh->normals[v]), 1.f, 1e-4f);
                ASSERT_GT(glm::dot(mesh->normals[v], face), 0.f) << "triangle " << i / 3;
            }
        }
    }
}

TEST(MeshBuildersTest, ShapeNamesReadBackAndSegmentsHaveAFloor) {
    for (const MeshShape shape : {MeshShape::Sphere, MeshShape::Capsule, MeshShape::Box,
                                  MeshShape::Cylinder, MeshShape::Cone, MeshShape::Blade}) {
        MeshShape read = MeshShape::Box;
        ASSERT_TRUE(host::MeshShapeFromName(host::MeshShapeName(shape), read));
        EXPECT_EQ(read, shape);
    }
    // A failed lookup must leave the output as it was, so a caller's default survives an unknown
    // name.
    MeshShape unchanged = MeshShape::Cone;
    EXPECT_FALSE(host::MeshShapeFromName("teapot", unchanged));
    EXPECT_EQ(unchanged, MeshShape::Cone);

    // Too few segments for a solid still make one.
    const auto coarse = host::MeshBuilders::Sphere(1.f, 0, 0);
    EXPECT_EQ(coarse->Problem(), "");
    EXPECT_TRUE(Closed(*coarse));
    EXPECT_GT(Volume(*coarse), 0.f);
    // No thickness at all still has to give a mesh that passes validation; its volume is not
    // checked, as it has none to speak of.
    const auto flat = host::MeshBuilders::Blade(1.f, 0.2f, 0.f);
    EXPECT_EQ(flat->Problem(), "");
}

TEST(MeshTest, ProblemsAndRecalculatedNormals) {
    Mesh mesh;
    mesh.positions = {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {0.f, 0.f, 1.f}};
    // The order decides the facing: (0, 0, 1) x (1, 0, 0) = (0, 1, 0), so the normals point up.
    // With 0, 1, 2 they would point down.
    mesh.indices = {0, 2, 1};
    EXPECT_EQ(mesh.Problem(), "there is not one normal per position");
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.Problem(), "");
    for (const glm::vec3& n : mesh.normals) EXPECT_EQ(n, glm::vec3(0.f, 1.f, 0.f));

    mesh.colors = {glm::vec4(1.f)};
    EXPECT_EQ(mesh.Problem(), "there is not one colour per position");
    // Colours are optional, but if there are some, their number must match. Each fault is removed
    // before the next is made, so that one message can be expected at a time.
    mesh.colors.clear();
    // Three positions allow indices 0 to 2, so 3 is the first one out of range.
    mesh.indices = {0, 1, 3};
    EXPECT_EQ(mesh.Problem(), "an index is past the last position");
    mesh.indices = {0, 1};
    EXPECT_EQ(mesh.Problem(), "the index count is not a multiple of 3");
}

}  // namespace
