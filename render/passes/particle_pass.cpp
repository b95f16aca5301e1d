/*
 * Gathers particles from a set of effects into one instance array in world space and draws them as
 * camera-facing quads. The collecting step puts alpha-blended instances first and additive ones
 * after a split index; drawing uploads the array once and issues one instanced call for each
 * non-empty part. Collecting replaces the previous contents, so it has to run before the draw that
 * should show it.
 */
#include "render/passes/particle_pass.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "host/anim/particle_effect.h"
#include "render/gl/gl_setup.h"

namespace render {

namespace {

// Corners run from -0.5 to 0.5, so a size of 2 spans two world units. vCorner is doubled to reach
// 1 at the middle of a side.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = iPositionSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPositionSize.w;
    vCorner = aCorner * 2.0;
    vColor = iColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Alpha is full up to radius 0.55 and zero from 1, so the quad's corners, at about 1.41, are
// discarded and the quad looks round.
constexpr const char* kFragment = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = 1.0 - smoothstep(0.55, 1.0, r);
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

}  // namespace

ParticlePass::ParticlePass() {
    program_.Build("particle", kVertex, kFragment);
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &corners_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    FloatAttribute(0, 2, 2 * sizeof(float), 0);
    glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &corners_);
}

void ParticlePass::Collect(std::span<host::ParticleEffect* const> effects) {
    instances_.clear();
    additive_.clear();
    // Room for every particle the effects may hold, so that a busier frame than any before
    // allocates nothing.
    size_t most = 0;
    for (const host::ParticleEffect* effect : effects) {
        most += static_cast<size_t>(std::max(effect->maxParticles, 0));
    }
    // Both arrays get the full sum, because the additive instances are later appended to the
    // blended ones.
    instances_.reserve(most);
    additive_.reserve(most);
    for (const host::ParticleEffect* effect : effects) {
        if (effect->ParticleCount() == 0) continue;
        const glm::mat4 toWorld = effect->SimulationToWorld();
        std::vector<Instance>& out =
            effect->blend == host::ParticleBlend::Additive ? additive_ : instances_;
        effect->Particles().ForEach([&](glm::vec3 at, float size, const glm::vec4& color) {
            // Invisible particles are dropped here and so are not counted in the statistics
            // either.
            if (color.w <= 0.f || size <= 0.f) return;
            const glm::vec3 world = glm::vec3(toWorld * glm::vec4(at, 1.f));
            out.push_back({glm::vec4(world, size), color});
        });
    }
    // With 30 blended and 12 additive particles the split is 30, and the draws cover 0 to 29 and
    // 30 to 41.
    additiveFirst_ = instances_.size();
    instances_.insert(instances_.end(), additive_.begin(), additive_.end());
}

void ParticlePass::CollectStandIn() {
    // Size zero collapses the four corners into one point, yet a split of 1 still issues a draw
    // under both blend modes.
    instances_.assign(2, Instance{glm::vec4(0.f), glm::vec4(1.f)});
    additiveFirst_ = 1;
}

void ParticlePass::Draw(const FrameView& view, FrameStats& stats) {
    if (!view.hasCamera || instances_.empty()) return;
    instanceBuffer_.Upload(GL_ARRAY_BUFFER, instances_.data(),
                           instances_.size() * sizeof(Instance));

    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    glUniform3fv(program_.Uniform("uRight"), 1, glm::value_ptr(view.cameraRight));
    glUniform3fv(program_.Uniform("uUp"), 1, glm::value_ptr(view.cameraUp));
    glBindVertexArray(vao_);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    const auto drawRange = [&](size_t first, size_t count) {
        if (count == 0) return;
        const size_t base = first * sizeof(Instance);
        // The start of the range goes into the attribute offsets, which is why the attributes are
        // set again for each range. They refer to the instance buffer, so the upload has to come
        // first.
        FloatAttribute(1, 4, sizeof(Instance), base + offsetof(Instance, positionSize), 1);
        FloatAttribute(2, 4, sizeof(Instance), base + offsetof(Instance, color), 1);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
        ++stats.drawCalls;
    };
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawRange(0, additiveFirst_);
    // Additive particles add to the colour and leave the target's alpha as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    drawRange(additiveFirst_, instances_.size() - additiveFirst_);
    stats.particles += instances_.size();
    // Depth clears obey this mask too, so it must not stay off.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace render
