#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace render {

struct GlWindowOptions {
    std::string title = "Slash Idle";
    glm::ivec2 size{540, 960};
    bool visible = true;  // false: a hidden window for drawing off screen
    bool vsync = true;
    bool gles = false;  // OpenGL ES 3.0 only, as on a phone
};

// An SDL window with an OpenGL 3.3 core context, or an OpenGL ES 3.0 one where desktop GL
// cannot be had. With no display and no video driver chosen, it uses SDL's offscreen driver
// (EGL on Mesa's software rasteriser), so pictures can be drawn on a machine without a screen.
class GlWindow {
  public:
    // nullptr, with the reason in `error`, when no window or context can be made.
    static std::unique_ptr<GlWindow> Open(const GlWindowOptions& options, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* Window() const { return window_; }
    // The framebuffer's size in pixels (larger than the window's on a high-density screen).
    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    bool Minimized() const;
    void Swap();
    // The GL context is current on one thread at a time: this one, after MakeCurrent, until
    // ReleaseContext lets another take it.
    void MakeCurrent();
    void ReleaseContext();
    // "OpenGL 3.3 core, llvmpipe" and the like, for the log.
    std::string Description() const;

  private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

// Chooses SDL's offscreen video driver when nothing else can work (no X or Wayland display and
// no driver named in SDL_VIDEODRIVER). Call before the first window.
void UseOffscreenVideoWithoutDisplay();

}  // namespace render
