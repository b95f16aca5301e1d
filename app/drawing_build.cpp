/*
 * Passes the window's GL context to a worker thread and back. A context can be current on one
 * thread at a time, so each side releases it before the other takes it.
 */
#include "app/drawing_build.h"

#include <exception>

#include "host/core/log.h"
#include "render/gl_window.h"

DrawingBuild::DrawingBuild(render::GlWindow& window, glm::ivec2 size, bool offscreen)
    : window_(window) {
    window_.ReleaseContext();
    thread_ = std::thread([this, size, offscreen] {
        window_.MakeCurrent();
        try {
            drawing_.renderer = std::make_unique<render::Renderer>();
            if (offscreen) drawing_.target = std::make_unique<render::OffscreenTarget>(size);
            drawing_.renderer->Prepare(size, offscreen ? drawing_.target->Framebuffer() : 0);
        } catch (const std::exception& error) {
            // An exception leaving the thread would end the process, so Take logs its text
            // instead. Partly built objects are freed here, while the context is current.
            error_ = error.what();
            drawing_ = {};
        }
        window_.ReleaseContext();
    });
}

DrawingBuild::~DrawingBuild() {
    // What was built is released with the context current here.
    if (thread_.joinable()) Take();
}

Drawing DrawingBuild::Take() {
    if (thread_.joinable()) thread_.join();
    window_.MakeCurrent();
    if (!error_.empty()) host::Log::Error(error_);
    return std::move(drawing_);
}
