#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "render/gl/gl.h"

namespace render {

// A framebuffer of its own size (colour and depth), to draw a picture of an exact size
// whatever the window is, and read it back.
class OffscreenTarget {
  public:
    explicit OffscreenTarget(glm::ivec2 size);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    GLuint Framebuffer() const { return framebuffer_; }
    glm::ivec2 Size() const { return size_; }
    // RGBA rows from the top.
    std::vector<uint8_t> ReadPixels() const;

  private:
    glm::ivec2 size_;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
};

// RGBA rows from the top of the framebuffer bound for reading (0: the window's).
std::vector<uint8_t> ReadFramebuffer(GLuint framebuffer, glm::ivec2 size);

// Writes RGBA rows from the top as a PNG; an error text, empty on success. Written next to the
// final name first, then renamed over it, so a reader never sees half a picture.
std::string WritePng(const std::string& path, glm::ivec2 size, const std::vector<uint8_t>& rgba);

}  // namespace render
