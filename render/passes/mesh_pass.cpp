/*
 * Draws the scene's meshes with instancing, first into a shadow map and then lit to the target.
 * Collect uploads new or changed meshes, turns each drawable component into an instance and
 * gathers neighbours with the same mesh and transparency into groups; CollectStandIn fills the
 * same lists with an invisible triangle instead. DrawShadows and then Draw walk those groups, so
 * one of the two collecting calls must come first. DrawShadows also leaves the light's matrix and
 * a flag that Draw reads.
 */
#include "render/passes/mesh_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "host/core/log.h"
#include "host/core/scene_object.h"
#include "host/core/transform.h"
#include "host/view/mesh.h"
#include "host/view/mesh_component.h"
#include "host/view/scene_view.h"
#include "render/gl/gl_setup.h"

namespace render {

namespace {

// Locations 0 to 2 advance per vertex and are set in Fill; 3 to 8 advance per instance and are set
// in DrawGroups, so a change here must be made there too. The inverse transpose keeps normals
// perpendicular to their surface under uneven scaling. Fog is capped at 0.7, so distant meshes
// never vanish wholly into the background.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iBaseColor;
layout(location = 8) in vec4 iEmissive;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;
out float vFog;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmissive;
out vec4 vShadow;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Fog changes slowly over a surface: per corner is enough, and cheap for a software GPU.
    vFog = smoothstep(uFogRange.x, uFogRange.y, distance(world.xyz, uCameraPosition)) * 0.7;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vColor = aColor * iBaseColor;
    vEmissive = iEmissive;
    vShadow = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// The fourth emissive component is the unlit flag that Collect packs in: above 0.5 it skips light
// and shadow, though fog still applies. Points outside the shadow map count as lit. The small
// amount taken off the depth keeps a surface from shadowing itself.
constexpr const char* kLitFragment = R"(
in float vFog;
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmissive;
in vec4 vShadow;
uniform vec3 uLightDirection;
uniform vec3 uLightRadiance;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uShadowTexel;
uniform float uShadowOn;
uniform sampler2DShadow uShadowMap;
layout(location = 0) out vec4 fragColor;

// Four taps of the hardware's filtered comparison a texel apart: a soft edge about three
// texels wide.
float Lit() {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (uShadowOn < 0.5 || p.z >= 1.0 || any(lessThan(p.xy, vec2(0.0))) ||
        any(greaterThan(p.xy, vec2(1.0)))) {
        return 1.0;
    }
    float d = uShadowTexel;
    float z = p.z - 0.002;
    float a = texture(uShadowMap, vec3(p.xy + vec2(-d, -d), z)) +
              texture(uShadowMap, vec3(p.xy + vec2(d, d), z));
    // Away from a shadow's edge two taps agree: the other two are only needed on the edge,
    // which a software rasteriser skips for whole blocks of pixels.
    if (a == 0.0 || a == 2.0) return a * 0.5;
    return 0.25 * (a + texture(uShadowMap, vec3(p.xy + vec2(d, -d), z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(-d, d), z)));
}

void main() {
    vec3 base = vColor.rgb;
    vec3 color;
    if (vEmissive.w > 0.5) {
        color = base + vEmissive.rgb;
    } else {
        vec3 n = normalize(vNormal);
        float facing = max(dot(n, -uLightDirection), 0.0);
        // Light from the sky side a little stronger than from below.
        vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
        color = base * (ambient + uLightRadiance * facing * Lit()) + vEmissive.rgb;
    }
    fragColor = vec4(mix(color, uFogColor, vFog), vColor.a);
}
)";

// Uses the same attribute locations as the lit shader, so both programs can draw from one vertex
// array.
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) *
                  vec4(aPosition, 1.0);
}
)";

// Depth is written without any fragment output, and the shadow framebuffer has no colour to fill.
constexpr const char* kDepthFragment = R"(
void main() {}
)";

// Puts the generation in the upper half, so a reused index gets a new entry: generation 2 and
// index 5 give 0x200000005.
uint64_t Key(const host::Mesh& mesh) {
    const host::ObjectId id = mesh.Handle();
    return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

// Whether a mesh can shade anything: one lying flat on the ground (its top no higher than
// this) has nothing below it, and leaving it out of the shadow map saves filling the whole
// map with the ground.
constexpr float kGroundTop = 0.05f;

bool CastsShadow(const glm::vec3& min, const glm::vec3& max, const glm::mat4& model) {
    float top = -1e30f;
    // Tries all eight corners of the box, since rotation can make any of them the highest. The
    // bits of the number choose the side per axis: 5 is max x, min y, max z.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                              (corner & 4) ? max.z : min.z);
        top = std::max(top, (model * glm::vec4(local, 1.f)).y);
    }
    return top > kGroundTop;
}

// Meshes nobody drew for this many frames give their buffers back.
constexpr uint64_t kUnusedFrames = 600;

}  // namespace

MeshPass::MeshPass() {
    lit_.Build("mesh", kLitVertex, kLitFragment);
    depth_.Build("shadow", kDepthVertex, kDepthFragment);

    shadowMap_ = NewTexture();
    // Fills the texture that NewTexture left bound.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // A sampler2DShadow needs comparison mode. With GL_LEQUAL a sample passes, meaning lit, when
    // its depth is no greater than the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has depth only, so colour drawing and reading are switched off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    lit_.Use();
    // The sampler's unit is kept in the program, so setting it once is enough; Draw must bind the
    // map to unit 1.
    glUniform1i(lit_.Uniform("uShadowMap"), 1);
}

MeshPass::~MeshPass() {
    for (auto& [key, mesh] : meshes_) Release(mesh);
    Release(standIn_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowMap_);
}

void MeshPass::Release(GpuMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
    // Zeroed names mark the entry as empty and make a second release harmless.
    mesh = GpuMesh{};
}

MeshPass::GpuMesh& MeshPass::Upload(const host::Mesh& mesh, uint64_t frame) {
    GpuMesh& gpu = meshes_[Key(mesh)];
    gpu.lastUsed = frame;
    // A mesh whose data was replaced is uploaded again.
    const bool same = gpu.vao != 0 && gpu.vertexCount == mesh.VertexCount() &&
                      gpu.indexCount == static_cast<GLsizei>(mesh.indices.size());
    if (same) return gpu;
    if (gpu.vao != 0) Release(gpu);
    // Set again because Release has just reset the whole entry.
    gpu.lastUsed = frame;
    gpu.vertexCount = mesh.VertexCount();
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    // Made before the check on purpose: with the array and the counts stored, a faulty mesh
    // matches on the next frame and returns early, so its warning is not logged each frame. Its
    // drawable flag stays false and Collect skips it.
    glGenVertexArrays(1, &gpu.vao);
    const std::string problem = mesh.Problem();
    if (!problem.empty()) {
        host::Log::Warning("A mesh is not drawn: " + problem);
        return gpu;
    }
    std::vector<Vertex> vertices(mesh.VertexCount());
    for (size_t i = 0; i < vertices.size(); ++i) {
        // A mesh without colours becomes white, which leaves the material's base colour unchanged
        // in the shader.
        vertices[i] = {mesh.positions[i], mesh.normals[i],
                       mesh.colors.empty() ? glm::vec4(1.f) : mesh.colors[i]};
    }
    Fill(gpu, vertices, mesh.indices);
    const host::Mesh::Bounds bounds = mesh.GetBounds();
    gpu.boundsMin = bounds.min;
    gpu.boundsMax = bounds.max;
    return gpu;
}

void MeshPass::Fill(GpuMesh& gpu, std::span<const Vertex> vertices,
                    std::span<const uint32_t> indices) {
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                 GL_STATIC_DRAW);
    FloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    FloatAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
    FloatAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, color));
    glGenBuffers(1, &gpu.indices);
    // The bound vertex array records this binding, which is why DrawGroups need not bind the
    // indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()),
                 indices.data(), GL_STATIC_DRAW);
    // Unbound so that later index buffer bindings cannot alter this mesh.
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(indices.size());
    gpu.drawable = true;
}

void MeshPass::CollectStandIn() {
    if (standIn_.vao == 0) {
        // One triangle with no area: drawn, it shades no pixel.
        const Vertex vertices[3] = {};
        const uint32_t indices[3] = {0, 1, 2};
        glGenVertexArrays(1, &standIn_.vao);
        Fill(standIn_, vertices, indices);
    }
    const Instance instance{glm::mat4(1.f), glm::vec4(1.f), glm::vec4(0.f)};
    instances_.assign(2, instance);
    // One opaque group that casts a shadow and one see-through group that does not, each with its
    // own instance, so the draws that follow go through the shadow, opaque and blended paths.
    groups_ = {{&standIn_, false, true, 0, 1}, {&standIn_, true, false, 1, 1}};
    instanceBuffer_.Upload(GL_ARRAY_BUFFER, instances_.data(),
                           instances_.size() * sizeof(Instance));
}

void MeshPass::Collect(const host::SceneView& scene, uint64_t frame) {
    frame_ = frame;
    entries_.clear();
    for (const host::MeshComponent* component : scene.Meshes()) {
        const host::Mesh* mesh = component->GetMesh();
        // Without indices there is nothing to draw, so no buffers are made.
        if (mesh == nullptr || mesh->indices.empty()) continue;
        GpuMesh& gpu = Upload(*mesh, frame);
        if (!gpu.drawable) continue;
        const host::Material& material = component->material;
        // Taken once per frame here, so the shadow and lit passes place the mesh alike.
        const glm::mat4 model = component->GetTransform().LocalToWorld();
        entries_.push_back({&gpu,
                            material.baseColor.w < 1.f,
                            CastsShadow(gpu.boundsMin, gpu.boundsMax, model),
                            {model, material.baseColor,
                             glm::vec4(material.emissive, material.unlit ? 1.f : 0.f)}});
    }
    // Opaque meshes first, then the see-through ones over them.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        // Within each half, sorting by mesh address puts equal meshes side by side, which the
        // grouping below relies on. See-through meshes are therefore not ordered by distance.
        return a.transparent != b.transparent ? b.transparent : a.mesh < b.mesh;
    });
    instances_.clear();
    groups_.clear();
    for (const Entry& entry : entries_) {
        // Entries A, A, B with equal transparency become two groups: first 0 with count 2, and
        // first 2 with count 1.
        if (groups_.empty() || groups_.back().mesh != entry.mesh ||
            groups_.back().transparent != entry.transparent) {
            groups_.push_back(
                {entry.mesh, entry.transparent, false, static_cast<GLint>(instances_.size()), 0});
        }
        // One caster is enough to send the whole group into the shadow map.
        groups_.back().castsShadow |= entry.castsShadow;
        ++groups_.back().count;
        instances_.push_back(entry.instance);
    }
    if (!instances_.empty()) {
        instanceBuffer_.Upload(GL_ARRAY_BUFFER, instances_.data(),
                               instances_.size() * sizeof(Instance));
    }
    // Evict what has not been drawn for a while (its mesh is probably gone).
    if (frame % 120 == 0) {
        // Checked every 120 frames, so a mesh last used in frame 100 goes in frame 720, after 620
        // unused frames. Those collected in this frame have an age of 0 and stay, which keeps the
        // pointers in groups_ valid.
        for (auto it = meshes_.begin(); it != meshes_.end();) {
            if (frame - it->second.lastUsed > kUnusedFrames) {
                Release(it->second);
                it = meshes_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void MeshPass::DrawGroups(FrameStats& stats, bool blend, bool castersOnly) {
    for (const Group& group : groups_) {
        // The shadow pass passes castersOnly without blend, so see-through casters are written to
        // the map like solid ones.
        if (castersOnly && !group.castsShadow) continue;
        if (blend && group.transparent) {
            // Blending costs a software rasteriser dearly: only for what needs it.
            glEnable(GL_BLEND);
            // See-through surfaces are still tested against depth but do not write it, so they
            // cannot hide one another. Blending then stays on for the groups that follow, which
            // works because the opaque ones are sorted first.
            glDepthMask(GL_FALSE);
        }
        glBindVertexArray(group.mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Id());
        // GL 3.3 and ES 3.0 have no draw call that starts at a given instance, so the attribute
        // pointers are moved instead: a group with first = 5 starts five Instances into the
        // buffer.
        const size_t base = static_cast<size_t>(group.first) * sizeof(Instance);
        MatrixAttribute(3, sizeof(Instance), base + offsetof(Instance, model));
        FloatAttribute(7, 4, sizeof(Instance), base + offsetof(Instance, baseColor), 1);
        FloatAttribute(8, 4, sizeof(Instance), base + offsetof(Instance, emissive), 1);
        glDrawElementsInstanced(GL_TRIANGLES, group.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                group.count);
        ++stats.drawCalls;
        stats.meshes += static_cast<size_t>(group.count);
    }
    // Restored because clearing depth obeys this mask too.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void MeshPass::PlaceShadow(const FrameView& view) {
    // Centre the map where the camera looks at the ground (y = 0), wide enough for what the
    // camera sees near there.
    glm::vec3 focus = view.cameraPosition + view.cameraForward * 10.f;
    // A camera looking level or upwards would meet the ground very far off or not at all, so the
    // focus then stays 10 units ahead.
    if (view.cameraForward.y < -0.05f) {
        // Distance along the view ray to y = 0: from a height of 10 with a forward y of -0.5 it is
        // 20.
        const float along = -view.cameraPosition.y / view.cameraForward.y;
        if (along > 0.f && along < view.farClip)
            focus = view.cameraPosition + view.cameraForward * along;
    }
    // A focus 20 units away gives a radius of 18; the limits keep close views from a tiny map and
    // distant ones from a very coarse one.
    const float radius = std::clamp(glm::distance(focus, view.cameraPosition) * 0.9f, 6.f, 60.f);
    const glm::vec3 direction = view.lightDirection;
    // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light
    // uses z instead.
    const glm::vec3 up = std::abs(direction.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The light stands two radii before the focus and the depth range is four radii long, so the
    // focus sits in its middle. This counts on a direction of length one.
    const glm::mat4 lightView = glm::lookAt(focus - direction * radius * 2.f, focus, up);
    const glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.f, radius * 4.f);
    lightViewProjection_ = projection * lightView;
}

void MeshPass::DrawShadows(const FrameView& view, FrameStats& stats) {
    // Stored even when false, so that Draw does not use a map left from an earlier frame.
    shadowsDrawn_ = view.hasLight && view.hasCamera && !groups_.empty();
    if (!shadowsDrawn_) return;
    PlaceShadow(view);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    // The shadow framebuffer and this viewport are still set on return, so the caller must bind
    // its own target before Draw.
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, against surfaces shadowing
    // themselves.
    glPolygonOffset(2.f, 4.f);
    depth_.Use();
    glUniformMatrix4fv(depth_.Uniform("uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProjection_));
    glDisable(GL_BLEND);
    const size_t meshes = stats.meshes;
    DrawGroups(stats, false, true);
    // Draw calls are not reset, so those of both passes count.
    stats.meshes = meshes;  // counted once, in the lit pass
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void MeshPass::Draw(const FrameView& view, FrameStats& stats) {
    if (!view.hasCamera || groups_.empty()) return;
    lit_.Use();
    glUniformMatrix4fv(lit_.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    glUniformMatrix4fv(lit_.Uniform("uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProjection_));
    glUniform3fv(lit_.Uniform("uLightDirection"), 1, glm::value_ptr(view.lightDirection));
    // Without a light the radiance is zero, leaving ambient and emissive light only.
    const glm::vec3 radiance = view.hasLight ? view.lightRadiance : glm::vec3(0.f);
    glUniform3fv(lit_.Uniform("uLightRadiance"), 1, glm::value_ptr(radiance));
    glUniform3fv(lit_.Uniform("uAmbient"), 1, glm::value_ptr(view.ambient));
    glUniform3fv(lit_.Uniform("uCameraPosition"), 1, glm::value_ptr(view.cameraPosition));
    glUniform3fv(lit_.Uniform("uFogColor"), 1, glm::value_ptr(view.background));
    // Fog starts well behind the play area and never hides what is near.
    const float fogEnd = std::min(view.farClip, 120.f);
    // A far clip of 1000 gives fog from 36 to 120; one of 50 gives 15 to 50.
    glUniform2f(lit_.Uniform("uFogRange"), fogEnd * 0.3f, fogEnd);
    glUniform1f(lit_.Uniform("uShadowTexel"), 1.f / static_cast<float>(kShadowMapSize));
    glUniform1f(lit_.Uniform("uShadowOn"), shadowsDrawn_ ? 1.f : 0.f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    // Back to unit 0, so that code binding a texture without choosing a unit does not replace the
    // shadow map.
    glActiveTexture(GL_TEXTURE0);
    // An earlier pass may have left blending on; DrawGroups turns it on again at the first
    // see-through group.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    DrawGroups(stats, true, false);
}

}  // namespace render
