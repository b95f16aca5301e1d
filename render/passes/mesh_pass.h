#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "render/frame_stats.h"
#include "render/gl/shader_program.h"
#include "render/gl/stream_buffer.h"
#include "render/passes/frame_view.h"

namespace host {
class Mesh;
class SceneView;
}  // namespace host

namespace render {

// The scene's meshes, lit by the main directional light and the ambient colour, with the
// main light's shadows from one shadow map and a gentle fog towards the background. Meshes
// are uploaded once and drawn instanced, one draw call per distinct mesh and pass.
class MeshPass {
  public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Gathers this frame's instances, grouped by mesh.
    void Collect(const host::SceneView& scene, uint64_t frame);
    // Instead of a scene: an opaque and a see-through instance that cover no pixel, so that
    // drawing them has the driver compile what the scene's draws will need.
    void CollectStandIn();
    // The main light's depth map around what the camera looks at.
    void DrawShadows(const FrameView& view, FrameStats& stats);
    void Draw(const FrameView& view, FrameStats& stats);

    static constexpr int kShadowMapSize = 1024;

  private:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec4 color;
    };
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
        size_t vertexCount = 0;
        bool drawable = false;
        uint64_t lastUsed = 0;
        glm::vec3 boundsMin{0.f};
        glm::vec3 boundsMax{0.f};
    };
    struct Instance {
        glm::mat4 model;
        glm::vec4 baseColor;
        glm::vec4 emissive;  // w: 1 for unlit
    };
    struct Entry {
        GpuMesh* mesh;
        bool transparent;
        bool castsShadow;
        Instance instance;
    };
    struct Group {
        GpuMesh* mesh;
        bool transparent;
        bool castsShadow;
        GLint first;
        GLsizei count;
    };

    GpuMesh& Upload(const host::Mesh& mesh, uint64_t frame);
    // Buffers and vertex layout of `gpu`, whose vertex array is made.
    static void Fill(GpuMesh& gpu, std::span<const Vertex> vertices,
                     std::span<const uint32_t> indices);
    void Release(GpuMesh& mesh);
    // `blend`: see-through groups blend over what is drawn (not in the shadow map).
    void DrawGroups(FrameStats& stats, bool blend, bool castersOnly);
    void PlaceShadow(const FrameView& view);

    ShaderProgram lit_;
    ShaderProgram depth_;
    StreamBuffer instanceBuffer_;
    GLuint shadowMap_ = 0;
    GLuint shadowFramebuffer_ = 0;
    glm::mat4 lightViewProjection_{1.f};
    bool shadowsDrawn_ = false;

    std::unordered_map<uint64_t, GpuMesh> meshes_;
    GpuMesh standIn_;
    std::vector<Entry> entries_;
    std::vector<Instance> instances_;
    std::vector<Group> groups_;
    uint64_t frame_ = 0;
};

}  // namespace render
