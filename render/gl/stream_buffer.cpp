/*
 * Keeps one GL buffer whose storage grows on demand and is otherwise overwritten in place.
 */
#include "render/gl/stream_buffer.h"

#include <algorithm>

namespace render {

StreamBuffer::StreamBuffer() {
    glGenBuffers(1, &buffer_);
}

StreamBuffer::~StreamBuffer() {
    glDeleteBuffers(1, &buffer_);
}

void StreamBuffer::Upload(GLenum target, const void* data, size_t bytes) {
    glBindBuffer(target, buffer_);
    if (bytes > capacity_) {
        // From a capacity of 100, asking for 120 gives 200, while asking for 500 gives 500.
        capacity_ = std::max(bytes, capacity_ * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace render
