#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "render/frame_stats.h"
#include "render/gl/shader_program.h"
#include "render/gl/stream_buffer.h"
#include "render/passes/frame_view.h"
#include "render/texture_cache.h"

namespace host {
struct DrawItem;
struct DrawList;
class UiSystem;
}  // namespace host

namespace render {

// The UI draw lists, canvas after canvas in their order, as quads batched into as few draw
// calls as the order allows: one shader draws plain and textured quads, text from the glyph
// atlas's distance fields and vector shapes from their outlines, so a batch ends only where
// the image texture or the clip rectangle (a scissor box) changes.
class UiPass {
  public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Every live canvas of `ui`, then `overlay` (screen pixels) on top when given.
    void Draw(host::UiSystem& ui, const host::DrawList* overlay, const FrameView& view,
              FrameStats& stats);
    // Instead of draw lists: one quad that covers no pixel, so that drawing it has the driver
    // compile what the lists' draws will need.
    void DrawStandIn(FrameStats& stats);

  private:
    struct Vertex {
        glm::vec4 position;  // clip space
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec4 shape;   // from the item's centre, x y; its half size
        glm::vec4 params;  // kind, ring thickness, corner radius
        glm::vec4 fill;    // radial fill: degrees, origin, clockwise, amount
    };
    struct Batch {
        GLuint texture;
        bool scissor;
        glm::ivec4 box;
        uint32_t firstQuad;
        uint32_t quads;
    };

    void UploadAtlas();
    void AddList(const host::DrawList& list, const glm::mat4& toClip, host::UiSystem* ui,
                 const FrameView& view);
    void AddItem(const host::DrawList& list, const host::DrawItem& item, const glm::mat4& toClip,
                 GLuint texture, const glm::ivec4* box);
    void AddQuad(const glm::vec4 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color,
                 const glm::vec4 (&shape)[4], const glm::vec4& params, const glm::vec4& fill);
    void StartBatch(GLuint texture, const glm::ivec4* box);
    // Uploads the gathered quads and draws them batch by batch.
    void Submit(FrameStats& stats);

    ShaderProgram program_;
    TextureCache textures_;
    GLuint vao_ = 0;
    StreamBuffer vertexBuffer_;
    GLuint indexBuffer_ = 0;
    size_t indexQuads_ = 0;
    GLuint atlas_ = 0;
    uint32_t atlasVersion_ = UINT32_MAX;
    glm::vec2 atlasSize_{1.f};
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<uint32_t> indices_;
};

}  // namespace render
