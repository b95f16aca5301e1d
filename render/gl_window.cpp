/*
 * Opens an SDL window with a GL context and wraps its size, state, swapping and thread hand-over.
 * Open tries a desktop core context first and then ES, making a new window for each try, and
 * returns with the context current on the calling thread. The video subsystem is held from Open
 * until the destructor.
 */
#include "render/gl_window.h"

#include <cstdlib>

#include <SDL.h>

#include "render/gl/gl.h"

namespace render {

void UseOffscreenVideoWithoutDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool noDisplay =
        (display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0');
    // A driver named in the environment wins, so the hint is set only when nothing was chosen.
    if (noDisplay && (driver == nullptr || *driver == '\0')) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
}

std::unique_ptr<GlWindow> GlWindow::Open(const GlWindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    // From here on an early return runs the destructor, which gives back the video subsystem; the
    // return above comes before that because nothing was initialised.
    std::unique_ptr<GlWindow> made(new GlWindow());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN;
    struct Attempt {
        int profile;
        int major;
        int minor;
    };
    const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
                                {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
    for (const Attempt& attempt : attempts) {
        if (options.gles && attempt.profile != SDL_GL_CONTEXT_PROFILE_ES) continue;
        // Clears what an earlier attempt asked for, so that it cannot mix with this one.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, attempt.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, attempt.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, attempt.minor);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
#ifndef NDEBUG
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_DEBUG_FLAG);
#endif
        // SDL reads the GL attributes when it creates the window, so they must be set before this
        // and a window cannot be kept for the next attempt.
        made->window_ =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.size.x, options.size.y, flags);
        if (made->window_ == nullptr) {
            error = std::string("no window: ") + SDL_GetError();
            continue;
        }
        made->context_ = SDL_GL_CreateContext(made->window_);
        if (made->context_ != nullptr) break;
        error = std::string("no OpenGL context: ") + SDL_GetError();
        SDL_DestroyWindow(made->window_);
        // Cleared so that the destructor does not destroy the same window twice if no attempt
        // succeeds.
        made->window_ = nullptr;
    }
    if (made->context_ == nullptr) return nullptr;
    SDL_GL_MakeCurrent(made->window_, made->context_);
    // The swap interval belongs to the current context, hence after SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // The ES attempt may have succeeded after the desktop one left its reason here.
    error.clear();
    return made;
}

GlWindow::~GlWindow() {
    // The context goes before the window it was made for, and both before the subsystem.
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GlWindow::DrawableSize() const {
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 GlWindow::WindowSize() const {
    glm::ivec2 size(0);
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

bool GlWindow::Minimized() const {
    // A window opened with visible = false counts as minimized too.
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

void GlWindow::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

void GlWindow::ReleaseContext() {
    SDL_GL_MakeCurrent(window_, nullptr);
}

std::string GlWindow::Description() const {
    const auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        // glGetString gives null when no context is current; the text then shows a question mark.
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    return text(GL_VERSION) + ", " + text(GL_RENDERER) + ", video " + SDL_GetCurrentVideoDriver();
}

}  // namespace render
