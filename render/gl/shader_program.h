#pragma once

#include <string>
#include <string_view>

#include "render/gl/gl.h"

namespace render {

// The line(s) put before every shader: GLSL 3.30 core on desktop GL, GLSL ES 3.00 on GLES, so
// that one source serves both.
std::string_view ShaderPrelude();

// A linked vertex + fragment program, released with the object.
class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles both stages with the prelude and links them; throws std::runtime_error with the
    // compiler's log when either fails.
    void Build(std::string_view name, std::string_view vertex, std::string_view fragment);

    GLuint Id() const { return program_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void Use() const { glUseProgram(program_); }

  private:
    GLuint program_ = 0;
};

}  // namespace render
