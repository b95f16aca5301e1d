/*
 * Compiles a vertex and a fragment shader, each behind the same prelude, and links them into one
 * program. Build calls Compile for both stages and turns a failure into an exception that carries
 * the driver's log. GL objects made on the way are deleted before a throw, and a program built
 * earlier stays in use until a new one has linked.
 */
#include "render/gl/shader_program.h"

#include <stdexcept>
#include <vector>

namespace render {

std::string_view ShaderPrelude() {
    // The version directive must come first in a shader, so the sources must not contain one of
    // their own.
    if (epoxy_is_desktop_gl()) return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
}

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // Keeps at least one zeroed character, so an empty log still reads as a terminated string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1));
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view source) {
    const std::string_view prelude = ShaderPrelude();
    const GLchar* parts[] = {prelude.data(), source.data()};
    // Explicit lengths are passed because a string_view need not end in a zero.
    const GLint lengths[] = {static_cast<GLint>(prelude.size()), static_cast<GLint>(source.size())};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("The " + std::string(name) +
                                 (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

void ShaderProgram::Build(std::string_view name, std::string_view vertex,
                          std::string_view fragment) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    } catch (...) {
        // Without this the finished vertex shader would leak when the fragment shader fails.
        glDeleteShader(vs);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = InfoLog(program, true);
        glDeleteProgram(program);
        throw std::runtime_error("The " + std::string(name) + " shaders do not link: " + log);
    }
    // Comes after the link check, so a failed rebuild leaves the previous program usable.
    if (program_ != 0) glDeleteProgram(program_);
    program_ = program;
}

}  // namespace render
