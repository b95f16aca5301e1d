#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "render/frame_stats.h"
#include "render/gl/gl.h"
#include "render/gl/gpu_timer.h"
#include "render/passes/frame_view.h"

namespace host {
class Engine;
struct DrawList;
}  // namespace host

namespace render {

class MeshPass;
class ParticlePass;
class UiPass;

// Draws what an engine shows after its frame: the scene's meshes with the main light's shadow,
// particles, then the UI canvases in order (the camera fade's canvas among them,
// on top by its sorting order). It reads the scene only through the host's scene view,
// animation stage and UI system. Needs a current GL context for its whole life; every GL object
// it makes is made once (or when a buffer must grow) and released with it.
class Renderer {
  public:
    // Throws std::runtime_error when a shader does not build.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws into `framebuffer` (0: the window's) of `size` pixels; `overlay`, in screen
    // pixels, goes on top of everything.
    void Render(host::Engine& engine, glm::ivec2 size, GLuint framebuffer = 0,
                const host::DrawList* overlay = nullptr);
    // Draws every pass once with stand-ins that cover no pixel, in the states a frame draws
    // them, and waits: a driver that compiles its shaders at their first draw (Mesa's
    // software rasteriser does) does it now, not in the first frame. Needs no engine, so that
    // it can run on another thread (with the context) while the scene loads.
    void Prepare(glm::ivec2 size, GLuint framebuffer = 0);

    const FrameStats& Stats() const { return stats_; }

  private:
    void BeginTarget(const FrameView& view, GLuint framebuffer);

    std::unique_ptr<MeshPass> meshes_;
    std::unique_ptr<ParticlePass> particles_;
    std::unique_ptr<UiPass> ui_;
    GpuTimer gpuTimer_;
    FrameStats stats_;
    uint64_t frame_ = 0;
};

}  // namespace render
