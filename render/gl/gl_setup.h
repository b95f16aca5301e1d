#pragma once

#include <cstddef>

#include "render/gl/gl.h"

namespace render {

// The vertex layouts and textures the passes set up alike.

// Points attribute `location` of the bound vertex array at `components` floats, `offset`
// bytes into each `stride` of the bound array buffer, and enables it. A `divisor` of 1 makes
// it advance per instance rather than per vertex.
void FloatAttribute(GLuint location, GLint components, size_t stride, size_t offset,
                    GLuint divisor = 0);

// A 4x4 matrix per instance: four vec4 columns from `location` on.
void MatrixAttribute(GLuint location, size_t stride, size_t offset);

// A new 2D texture, bound, filtered linearly (`minFilter` when shrunk) and clamped at its edges.
GLuint NewTexture(GLint minFilter = GL_LINEAR);

}  // namespace render
