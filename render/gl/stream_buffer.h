#pragma once

#include <cstddef>

#include "render/gl/gl.h"

namespace render {

// A vertex or instance buffer refilled every frame: its storage grows (at least doubling) only
// when a frame needs more than any before, so that steady frames allocate nothing.
class StreamBuffer {
  public:
    StreamBuffer();
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    GLuint Id() const { return buffer_; }
    // Binds the buffer to `target` and fills its first `bytes` from `data`.
    void Upload(GLenum target, const void* data, size_t bytes);

  private:
    GLuint buffer_ = 0;
    size_t capacity_ = 0;
};

}  // namespace render
