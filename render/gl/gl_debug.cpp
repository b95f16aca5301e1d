/*
 * Sends driver messages and pending GL errors to the log. The callback works by itself once
 * EnableGlDebugOutput has run on a current context, while CheckGlError has to be called.
 */
#include "render/gl/gl_debug.h"

#include <string>

#include "host/core/log.h"
#include "render/gl/gl.h"

namespace render {

namespace {

void GLAPIENTRY OnDebugMessage(GLenum /*source*/, GLenum type, GLuint /*id*/, GLenum severity,
                               GLsizei length, const GLchar* message, const void* /*user*/) {
    if (severity == GL_DEBUG_SEVERITY_NOTIFICATION) return;
    const std::string text = "GL: " + std::string(message, static_cast<size_t>(length));
    if (type == GL_DEBUG_TYPE_ERROR) {
        host::Log::Error(text);
    } else {
        host::Log::Warning(text);
    }
}

}  // namespace

void EnableGlDebugOutput() {
    // The debug calls are core from desktop 4.3 and ES 3.2; older contexts need the extension.
    const bool available = epoxy_gl_version() >= (epoxy_is_desktop_gl() ? 43 : 32) ||
                           epoxy_has_gl_extension("GL_KHR_debug");
    if (!available) return;
    glEnable(GL_DEBUG_OUTPUT);
    // Makes the callback run inside the GL call that caused the message.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(OnDebugMessage, nullptr);
}

unsigned CheckGlError(const char* where) {
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        host::Log::Error("GL error " + std::to_string(error) + " after " + where);
        // Empties the queue, so that the next check does not blame later code for old errors.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    return error;
}

}  // namespace render
