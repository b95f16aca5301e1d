#include "render/renderer.h"

#include <chrono>

#include <glm/gtc/matrix_transform.hpp>

#include "host/anim/animation_stage.h"
#include "host/core/engine.h"
#include "host/core/transform.h"
#include "host/ui/ui_system.h"
#include "host/view/camera.h"
#include "host/view/light.h"
#include "host/view/scene_view.h"
#include "render/gl/gl_debug.h"
#include "render/passes/mesh_pass.h"
#include "render/passes/particle_pass.h"
#include "render/passes/ui_pass.h"

namespace render {

namespace {

constexpr glm::vec3 kNoCameraColor{0.08f, 0.09f, 0.12f};

// Without a main camera or light, the matching flag and fields keep FrameView's defaults, and the
// background stays kNoCameraColor.
FrameView MakeView(const host::SceneView& scene, glm::ivec2 size) {
    FrameView view;
    view.size = size;
    view.background = kNoCameraColor;
    if (const host::Camera* camera = scene.MainCamera()) {
        view.hasCamera = true;
        view.view = camera->ViewMatrix();
        view.projection = camera->ProjectionMatrix();
        view.viewProjection = view.projection * view.view;
        const host::Transform& pose = camera->GetTransform();
        view.cameraPosition = pose.Position();
        view.cameraRight = pose.Right();
        view.cameraUp = pose.Up();
        view.cameraForward = pose.Forward();
        view.farClip = camera->farClip;
        view.background = glm::vec3(camera->backgroundColor);
    }
    if (const host::DirectionalLight* light = scene.MainLight()) {
        view.hasLight = true;
        view.lightDirection = light->Direction();
        view.lightRadiance = light->Radiance();
    }
    view.ambient = scene.AmbientColor();
    return view;
}

}  // namespace

Renderer::Renderer() {
#ifndef NDEBUG
    // Comes before the passes are made, so that their GL calls are covered too.
    EnableGlDebugOutput();
#endif
    meshes_ = std::make_unique<MeshPass>();
    particles_ = std::make_unique<ParticlePass>();
    ui_ = std::make_unique<UiPass>();
}

// Defined here, where the pass types are complete: the header only declares them, and unique_ptr
// needs the full type to delete.
Renderer::~Renderer() = default;

// Sets its state outright instead of relying on what the shadow pass or the last frame's UI left
// behind.
void Renderer::BeginTarget(const FrameView& view, GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, view.size.x, view.size.y);
    // glClear obeys the scissor box and the depth mask: a box left on would clear only its own
    // area, and a mask left off would keep the old depth.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(view.background.x, view.background.y, view.background.z, 1.f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    // Alpha has its own source factor, so that an opaque target stays opaque: 0.5 over 1 gives 0.5
    // + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void Renderer::Prepare(glm::ivec2 size, GLuint framebuffer) {
    FrameView view;
    view.size = size;
    view.hasCamera = true;
    view.hasLight = true;
    FrameStats ignored;
    meshes_->CollectStandIn();
    particles_->CollectStandIn();
    meshes_->DrawShadows(view, ignored);
    BeginTarget(view, framebuffer);
    meshes_->Draw(view, ignored);
    particles_->Draw(view, ignored);
    ui_->DrawStandIn(ignored);
    glFinish();
}

void Renderer::Render(host::Engine& engine, glm::ivec2 size, GLuint framebuffer,
                      const host::DrawList* overlay) {
    const auto start = std::chrono::steady_clock::now();
    // Starts the counts afresh. The GPU time is read before this frame's timer begins, so it
    // belongs to an earlier frame.
    stats_ = FrameStats{.gpuMs = gpuTimer_.LastMilliseconds()};
    ++frame_;
    gpuTimer_.Begin();

    const host::SceneView& scene = host::GetSceneView(engine);
    const FrameView view = MakeView(scene, size);
    meshes_->Collect(scene, frame_);
    particles_->Collect(host::AnimationStage::Effects());
    meshes_->DrawShadows(view, stats_);
    BeginTarget(view, framebuffer);
    meshes_->Draw(view, stats_);
    particles_->Draw(view, stats_);
    ui_->Draw(engine.Service<host::UiSystem>(), overlay, view, stats_);

    gpuTimer_.End();
#ifndef NDEBUG
    CheckGlError("a frame");
#endif
    // Time spent in this function on the CPU; the GPU may still be working on the commands.
    stats_.cpuMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace render
