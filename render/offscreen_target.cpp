/*
 * Draws into a framebuffer of a chosen size, reads framebuffers back as RGBA rows from the top and
 * writes such rows as PNG. ReadPixels hands its own framebuffer to ReadFramebuffer, which also
 * serves the window's, and the result has the layout WritePng expects. Constructing, reading and
 * destroying need a current GL context.
 */
#include "render/offscreen_target.h"

#include <algorithm>

#include <stb/stb_image_write.h>

#include "host/platform/files.h"

namespace render {

OffscreenTarget::OffscreenTarget(glm::ivec2 size) : size_(size) {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Leaves the window's framebuffer bound, so a caller must bind Framebuffer() before drawing
    // into the target.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

OffscreenTarget::~OffscreenTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
}

std::vector<uint8_t> OffscreenTarget::ReadPixels() const {
    return ReadFramebuffer(framebuffer_, size_);
}

std::vector<uint8_t> ReadFramebuffer(GLuint framebuffer, glm::ivec2 size) {
    const auto row = static_cast<size_t>(size.x) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(size.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Rows are packed without padding, matching the vector's size; the setting stays in force
    // after the call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads from the bottom up.
    for (size_t top = 0, bottom = static_cast<size_t>(size.y) - 1; top < bottom; ++top, --bottom) {
        // Swaps rows in pairs towards the middle: with five rows, 0 with 4 and 1 with 3, while row
        // 2 stays.
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    }
    // A picture is opaque, whatever alpha the blending left behind.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

std::string WritePng(const std::string& path, glm::ivec2 size, const std::vector<uint8_t>& rgba) {
    std::string bytes;
    // Captures nothing, so it converts to the plain function pointer stb needs; the string comes
    // in through the context argument. It appends because the encoder may deliver the data in
    // pieces.
    const auto append = [](void* context, void* data, int length) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<size_t>(length));
    };
    // The last argument is the row stride in bytes, so rgba must hold size.y rows of size.x * 4
    // bytes.
    if (stbi_write_png_to_func(append, &bytes, size.x, size.y, 4, rgba.data(), size.x * 4) == 0) {
        return "the picture could not be encoded";
    }
    return host::files::WriteAtomic(path, bytes).text;
}

}  // namespace render
