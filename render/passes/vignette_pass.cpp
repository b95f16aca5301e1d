/*
 * Blends black over the picture in the target, denser away from its centre. Draw feeds two
 * uniforms to three vertices that the shader places by number, so the vertex array holds no
 * attributes.
 */
#include "render/passes/vignette_pass.h"

namespace render {

namespace {

// A triangle that covers the screen, made from the vertex number alone.
constexpr const char* kVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// At 16:9 a corner is (0.89, 0.5): 1.02 * 1.2 = 1.22 passes 0.95 and takes all of uStrength. The
// middle of the top edge gives 0.6, about 0.38 of it.
constexpr const char* kFragment = R"(
in vec2 vUv;
uniform float uStrength;
uniform float uAspect;
layout(location = 0) out vec4 fragColor;
void main() {
    vec2 p = (vUv - 0.5) * vec2(uAspect, 1.0);
    float shade = smoothstep(0.35, 0.95, length(p) * 1.2) * uStrength;
    fragColor = vec4(0.0, 0.0, 0.0, shade);
}
)";

}  // namespace

VignettePass::VignettePass() {
    program_.Build("vignette", kVertex, kFragment);
    glGenVertexArrays(1, &vao_);
}

VignettePass::~VignettePass() {
    glDeleteVertexArrays(1, &vao_);
}

void VignettePass::Draw(const FrameView& view, FrameStats& stats) {
    if (!view.hasCamera || strength <= 0.f || view.size.y <= 0) return;
    program_.Use();
    glUniform1f(program_.Uniform("uStrength"), strength);
    glUniform1f(program_.Uniform("uAspect"),
                static_cast<float>(view.size.x) / static_cast<float>(view.size.y));
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // GL_ZERO, GL_ONE keeps the target's alpha; only its colour darkens.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats.drawCalls;
}

}  // namespace render
