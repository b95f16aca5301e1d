/*
 * Small helpers that describe vertex attributes and create textures, working on whatever array,
 * buffer and texture unit is bound.
 */
#include "render/gl/gl_setup.h"

#include <glm/vec4.hpp>

namespace render {

void FloatAttribute(GLuint location, GLint components, size_t stride, size_t offset,
                    GLuint divisor) {
    glEnableVertexAttribArray(location);
    // Captures the array buffer bound right now; the offset travels as a pointer.
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, divisor);
}

void MatrixAttribute(GLuint location, size_t stride, size_t offset) {
    for (GLuint column = 0; column < 4; ++column) {
        // A matrix takes four locations: from 3 on it fills 3 to 6, at byte offsets 0, 16, 32 and
        // 48.
        FloatAttribute(location + column, 4, stride, offset + column * sizeof(glm::vec4), 1);
    }
}

GLuint NewTexture(GLint minFilter) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // GL's default filter expects mipmaps, without which the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace render
