#pragma once

#include <memory>
#include <string>
#include <thread>

#include <glm/vec2.hpp>

#include "render/offscreen_target.h"
#include "render/renderer.h"

namespace render {
class GlWindow;
}

// What draws the game: the renderer, and for a picture the off-screen target it draws into.
struct Drawing {
    std::unique_ptr<render::Renderer> renderer;
    std::unique_ptr<render::OffscreenTarget> target;
};

// Builds the drawing on a thread of its own, with the window's GL context, and has the driver
// compile every shader there (render::Renderer::Prepare), while the caller loads the scene and
// plays its first frames. The context is not current on the calling thread until Take.
class DrawingBuild {
  public:
    // `offscreen`: with a target of `size` pixels; else for the window's framebuffer.
    DrawingBuild(render::GlWindow& window, glm::ivec2 size, bool offscreen);
    ~DrawingBuild();
    DrawingBuild(const DrawingBuild&) = delete;
    DrawingBuild& operator=(const DrawingBuild&) = delete;

    // Waits for the build and makes the context current here again. The renderer is null,
    // the reason logged, when a shader did not build.
    Drawing Take();

  private:
    render::GlWindow& window_;
    Drawing drawing_;
    std::string error_;
    std::thread thread_;
};
