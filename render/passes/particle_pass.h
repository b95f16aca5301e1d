#pragma once

#include <span>
#include <vector>

#include <glm/vec4.hpp>

#include "render/frame_stats.h"
#include "render/gl/shader_program.h"
#include "render/gl/stream_buffer.h"
#include "render/passes/frame_view.h"

namespace host {
class ParticleEffect;
}

namespace render {

// Every live particle as a soft round quad facing the camera, tested against the scene's
// depth but not writing it: the alpha-blended effects first, then the additive ones, one
// instanced draw call each.
class ParticlePass {
  public:
    ParticlePass();
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    void Collect(std::span<host::ParticleEffect* const> effects);
    // Instead of effects: an alpha-blended and an additive particle of no size.
    void CollectStandIn();
    void Draw(const FrameView& view, FrameStats& stats);

  private:
    struct Instance {
        glm::vec4 positionSize;  // world position, size
        glm::vec4 color;
    };

    ShaderProgram program_;
    GLuint vao_ = 0;
    GLuint corners_ = 0;
    StreamBuffer instanceBuffer_;
    // Alpha-blended particles first, then the additive ones from `additiveFirst_`.
    std::vector<Instance> instances_;
    std::vector<Instance> additive_;
    size_t additiveFirst_ = 0;
};

}  // namespace render
