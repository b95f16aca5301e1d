#pragma once

#include "render/frame_stats.h"
#include "render/gl/shader_program.h"
#include "render/passes/frame_view.h"

namespace render {

// Darkens the corners of the 3D view a little (one full-screen triangle, drawn before the UI),
// which draws the eye to the middle where the character stands.
class VignettePass {
  public:
    VignettePass();
    ~VignettePass();
    VignettePass(const VignettePass&) = delete;
    VignettePass& operator=(const VignettePass&) = delete;

    void Draw(const FrameView& view, FrameStats& stats);

    float strength = 0.35f;

  private:
    ShaderProgram program_;
    GLuint vao_ = 0;
};

}  // namespace render
