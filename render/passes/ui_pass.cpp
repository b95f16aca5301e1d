/*
 * Turns the draw lists of the UI canvases, plus an optional overlay, into quads already in clip
 * space and draws them with a single shader program. Lists are walked in order and each visible
 * item appends vertices to one shared array, while neighbouring items that agree on image and clip
 * box share a batch. Submitting uploads the array and draws the batches in the order they were
 * made, so later items cover earlier ones. The vertex and batch arrays are rebuilt from empty for
 * each draw, and a batch has to be open before a quad is added. The glyph atlas must be brought up
 * to date first, because text coordinates are divided by its size.
 */
#include "render/passes/ui_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "host/ui/canvas.h"
#include "host/ui/draw/draw_list.h"
#include "host/ui/draw/glyph_atlas.h"
#include "host/ui/ui_system.h"
#include "host/view/camera.h"
#include "render/gl/gl_setup.h"

namespace render {

namespace {

// Positions arrive in clip space and pass through unchanged, which lets items from different
// canvases and cameras share a draw call. The flat outputs are the same at all four corners of a
// quad.
constexpr const char* kVertex = R"(
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aParams;
layout(location = 5) in vec4 aFill;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
flat out vec4 vParams;
flat out vec4 vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vParams = aParams;
    vFill = aFill;
    gl_Position = aPosition;
}
)";

constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
flat in vec4 vParams;
flat in vec4 vFill;
uniform sampler2D uImage;
uniform sampler2D uAtlas;
uniform float uEdge;
layout(location = 0) out vec4 fragColor;

// Coverage of a signed distance (negative inside), anti-aliased over about one pixel.
float Cover(float d) {
    float w = max(fwidth(d), 1e-4);
    return clamp(0.5 - d / w, 0.0, 1.0);
}

float Ellipse(vec2 p, vec2 extent) {
    return (length(p / extent) - 1.0) * min(extent.x, extent.y);
}

// A radial fill keeps the part of the item swept from its origin by the fill amount.
bool Unfilled() {
    float degrees = vFill.x;
    if (degrees < 1.0 || vFill.w >= 1.0) return false;
    int origin = int(vFill.y + 0.5);
    vec2 uv = vShape.xy / vShape.zw * 0.5 + 0.5;
    vec2 centre;
    vec2 inward;
    if (degrees < 135.0) {
        // corners: bottom left, top left, top right, bottom right
        vec2 corners[4] = vec2[4](vec2(0, 0), vec2(0, 1), vec2(1, 1), vec2(1, 0));
        centre = corners[origin];
        inward = normalize(vec2(0.5) - centre);
    } else {
        // edges: bottom, left, top, right
        vec2 normals[4] = vec2[4](vec2(0, 1), vec2(1, 0), vec2(0, -1), vec2(-1, 0));
        inward = normals[origin];
        centre = degrees < 270.0 ? vec2(0.5) - inward * 0.5 : vec2(0.5);
    }
    float sweep = radians(degrees);
    float clockwise = vFill.z > 0.5 ? 1.0 : -1.0;
    // The sweep starts extent of it to the side of the inward direction.
    float startAngle = atan(inward.y, inward.x) + clockwise * sweep * 0.5;
    vec2 v = uv - centre;
    float angle = (startAngle - atan(v.y, v.x)) * clockwise;
    angle = mod(angle + 6.2831853, 6.2831853);
    return angle > sweep * vFill.w;
}

void main() {
    int kind = int(vParams.x + 0.5);
    vec4 color = vColor;
    if (kind == 1) {
        color *= texture(uImage, vUv);
    } else if (kind == 2) {
        float d = texture(uAtlas, vUv).r - uEdge;
        float w = max(fwidth(d), 1e-4);
        color.a *= smoothstep(-w, w, d);
    } else if (kind >= 3) {
        vec2 p = vShape.xy;
        vec2 extent = vShape.zw;
        float d;
        if (kind == 5) {
            float r = min(vParams.z, min(extent.x, extent.y));
            vec2 q = abs(p) - extent + r;
            d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        } else {
            d = Ellipse(p, extent);
            if (kind == 4) d = max(d, -(d + vParams.y));
        }
        color.a *= Cover(d);
    }
    if (Unfilled() || color.a <= 0.0) discard;
    fragColor = color;
}
)";

// These values travel to the fragment shader as floats in params.x and must match the numbers
// tested there. The shader treats everything from 3 up as a distance shape, so a new kind that is
// not one cannot simply be added at the end.
enum Kind { kColor = 0, kTexture = 1, kGlyph = 2, kCircle = 3, kRing = 4, kRoundedRect = 5 };

// The clip box of an item in framebuffer pixels.
glm::ivec4 ToBox(glm::vec2 lo, glm::vec2 hi) {
    // Rounding outwards keeps partly covered pixels: 10.2 to 20.1 becomes x 10 with width 11.
    const glm::ivec2 a(static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)));
    const glm::ivec2 b(static_cast<int>(std::ceil(hi.x)), static_cast<int>(std::ceil(hi.y)));
    // glScissor rejects negative sizes, so an inverted rectangle becomes an empty box.
    return {a.x, a.y, std::max(0, b.x - a.x), std::max(0, b.y - a.y)};
}

}  // namespace

UiPass::UiPass() {
    program_.Build("ui", kVertex, kFragment);
    program_.Use();
    // The sampler units have to agree with the texture units bound in Submit. Setting uniforms
    // needs the program in use, hence the Use call before.
    glUniform1i(program_.Uniform("uImage"), 0);
    glUniform1i(program_.Uniform("uAtlas"), 2);
    // An R8 texture is sampled as 0 to 1, so the byte threshold is scaled to the same range.
    glUniform1f(program_.Uniform("uEdge"), static_cast<float>(host::GlyphAtlas::kEdge) / 255.f);

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &indexBuffer_);
    // Each attribute records the array buffer bound when it is set, and the vertex array also
    // remembers the index buffer. Both are therefore bound here, after the vertex array, and
    // Submit needs to bind just the vertex array to get them back.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.Id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    FloatAttribute(0, 4, sizeof(Vertex), offsetof(Vertex, position));
    FloatAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, uv));
    FloatAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, color));
    FloatAttribute(3, 4, sizeof(Vertex), offsetof(Vertex, shape));
    FloatAttribute(4, 4, sizeof(Vertex), offsetof(Vertex, params));
    FloatAttribute(5, 4, sizeof(Vertex), offsetof(Vertex, fill));
    glBindVertexArray(0);

    atlas_ = NewTexture();
    // A placeholder of the atlas's format until the atlas itself is uploaded.
    const uint8_t empty = 0;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &empty);
}

UiPass::~UiPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteTextures(1, &atlas_);
}

void UiPass::UploadAtlas() {
    const host::GlyphAtlas& atlas = host::GlyphAtlas::Shared();
    // An unchanged version means the texture and atlasSize_ are still current, so the whole image
    // is uploaded only after a change.
    if (atlas.Version() == atlasVersion_) return;
    atlasVersion_ = atlas.Version();
    atlasSize_ = glm::vec2(atlas.Width(), atlas.Height());
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Rows are tightly packed bytes. With the default alignment of 4, a width of 5 would be read
    // as 8 bytes per row and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, atlas.Pixels().data());
}

// Opens an empty batch at the current end of the vertices; AddQuad then raises its count. Texture
// 0 means that no image has been chosen yet, and a null box means no scissoring.
void UiPass::StartBatch(GLuint texture, const glm::ivec4* box) {
    const auto quads = static_cast<uint32_t>(vertices_.size() / 4);
    batches_.push_back({texture, box != nullptr, box ? *box : glm::ivec4(0), quads, 0});
}

// Corners come in the order bottom left, top left, top right, bottom right for an upright item,
// which the index pattern in Submit splits into two triangles. The quad counts towards the last
// batch, so one must exist.
void UiPass::AddQuad(const glm::vec4 (&corners)[4], const glm::vec2 (&uvs)[4],
                     const glm::vec4& color, const glm::vec4 (&shape)[4], const glm::vec4& params,
                     const glm::vec4& fill) {
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({corners[i], uvs[i], color, shape[i], params, fill});
    ++batches_.back().quads;
}

void UiPass::AddItem(const host::DrawList& list, const host::DrawItem& item,
                     const glm::mat4& toClip, GLuint texture, const glm::ivec4* box) {
    const bool textured = item.kind == host::DrawKind::Quad && item.texture != 0;
    const Batch* last = batches_.empty() ? nullptr : &batches_.back();
    // The stored box is compared only when both sides are clipped, since an unscissored batch
    // holds a meaningless zero box.
    const bool sameClip =
        last && last->scissor == (box != nullptr) && (box == nullptr || last->box == *box);
    // Glyphs, shapes and plain colours do not sample the image, so they join any batch with the
    // same clip. With equal clips, the sequence circle, image 7, text, image 7, image 9 gives two
    // batches, the first with texture 7 and the second with 9.
    if (!last || !sameClip || (textured && last->texture != texture && last->texture != 0)) {
        StartBatch(textured ? texture : 0, box);
    } else if (textured && last->texture == 0) {
        // The quads already in this batch ignore the image, so it can still take on its first
        // texture.
        batches_.back().texture = texture;
    }

    const glm::vec4 color = item.DrawnColor();
    const glm::vec2 half = (item.max - item.min) * 0.5f;
    const glm::vec4 zeroFill(0.f);
    if (item.kind == host::DrawKind::Text) {
        const glm::vec4 params(kGlyph, 0, 0, 0);
        const glm::vec4 shape[4] = {};
        // Combined once per item, so a glyph corner costs a single matrix product.
        const glm::mat4 m = toClip * item.transform;
        for (uint32_t g = item.firstGlyph; g < item.firstGlyph + item.glyphCount; ++g) {
            const host::PlacedGlyph& glyph = list.glyphs[g];
            // A glyph with no width in the atlas has nothing to draw. If this skips the whole
            // text, a batch just opened for it stays empty, which Submit allows for.
            if (glyph.atlasSize.x == 0) continue;
            const glm::vec4 corners[4] = {m * glm::vec4(glyph.min.x, glyph.min.y, 0, 1),
                                          m * glm::vec4(glyph.min.x, glyph.max.y, 0, 1),
                                          m * glm::vec4(glyph.max.x, glyph.max.y, 0, 1),
                                          m * glm::vec4(glyph.max.x, glyph.min.y, 0, 1)};
            // In a 512 by 256 atlas, a glyph at (64, 32) of size 16 by 24 spans u 0.125 to 0.15625
            // and v 0.125 to 0.21875. The lower corners take the larger v, as the glyph's first
            // atlas row is its top.
            const glm::vec2 a = glm::vec2(glyph.atlasMin) / atlasSize_;
            const glm::vec2 b = glm::vec2(glyph.atlasMin + glyph.atlasSize) / atlasSize_;
            const glm::vec2 uvs[4] = {{a.x, b.y}, {a.x, a.y}, {b.x, a.y}, {b.x, b.y}};
            AddQuad(corners, uvs, color, shape, params, zeroFill);
        }
        return;
    }
    glm::vec4 params(textured ? kTexture : kColor, 0, 0, 0);
    if (item.kind == host::DrawKind::Shape) {
        params.x = item.shape == host::ShapeKind::Ring     ? kRing
                   : item.shape == host::ShapeKind::Circle ? kCircle
                                                           : kRoundedRect;
        // Thickness and radius stay in the item's own units, the same as the half size in shape,
        // so the shader can compare them directly.
        params.y = item.thickness;
        params.z = item.cornerRadius;
    }
    glm::vec4 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = toClip * glm::vec4(item.Corner(i), 0.f, 1.f);
    const glm::vec2 uvs[4] = {{item.uvMin.x, item.uvMax.y},
                              {item.uvMin.x, item.uvMin.y},
                              {item.uvMax.x, item.uvMin.y},
                              {item.uvMax.x, item.uvMax.y}};
    // For a 40 by 20 item, xy runs from (-20, -10) to (20, 10) across the quad while zw stays at
    // (20, 10).
    const glm::vec4 shape[4] = {{-half.x, -half.y, half},
                                {-half.x, half.y, half},
                                {half.x, half.y, half},
                                {half.x, -half.y, half}};
    // Zero degrees marks an item without a radial fill, and the shader skips the test for it.
    const glm::vec4 fill = item.radial.degrees == 0
                               ? zeroFill
                               : glm::vec4(item.radial.degrees, item.radial.origin,
                                           item.radial.clockwise ? 1 : 0, item.radial.amount);
    AddQuad(corners, uvs, color, shape, params, fill);
}

void UiPass::AddList(const host::DrawList& list, const glm::mat4& toClip, host::UiSystem* ui,
                     const FrameView& view) {
    const glm::vec2 size(view.size);
    for (const host::DrawItem& item : list.items) {
        // Fully transparent items are dropped before batching, so they cannot split a batch.
        if (item.DrawnColor().w <= 0.f) continue;
        glm::ivec4 box;
        if (item.clipped) {
            if (!list.worldSpace) {
                // Screen lists give the clip rectangle as minimum and maximum corners already in
                // pixels.
                box = ToBox({item.clip.x, item.clip.y}, {item.clip.z, item.clip.w});
            } else {
                // The clip rectangle lies in the canvas's plane: scissor the screen box around it.
                glm::vec2 lo(size);
                glm::vec2 hi(0.f);
                // All four corners are projected, because on a turned canvas any of them can be
                // the outermost.
                for (const glm::vec2 corner :
                     {glm::vec2(item.clip.x, item.clip.y), glm::vec2(item.clip.x, item.clip.w),
                      glm::vec2(item.clip.z, item.clip.w), glm::vec2(item.clip.z, item.clip.y)}) {
                    // Item corners go through toClip alone, but the clip rectangle is still in
                    // canvas coordinates and first needs canvasToWorld.
                    const glm::vec4 c = toClip * list.canvasToWorld * glm::vec4(corner, 0, 1);
                    // Clip space -1 to 1 maps to 0 to the view size: at a width of 800, 0.5 lands
                    // on pixel 600. The lower bound on w keeps the divisor above zero.
                    const glm::vec2 screen =
                        (glm::vec2(c) / std::max(c.w, 1e-6f) * 0.5f + 0.5f) * size;
                    lo = glm::min(lo, screen);
                    hi = glm::max(hi, screen);
                }
                box = ToBox(lo, hi);
            }
        }
        const GLuint texture =
            item.kind == host::DrawKind::Quad && item.texture != 0 && ui != nullptr
                ? textures_.Get(item.texture, ui->TextureName(item.texture))
                : 0;
        // The box is filled in only for clipped items, so other items must pass null.
        AddItem(list, item, toClip, texture, item.clipped ? &box : nullptr);
    }
}

void UiPass::Draw(host::UiSystem& ui, const host::DrawList* overlay, const FrameView& view,
                  FrameStats& stats) {
    UploadAtlas();
    vertices_.clear();
    batches_.clear();
    const glm::vec2 size(view.size);
    // The origin is at the bottom left with y upwards, the same as for glScissor, so items and
    // clip boxes share pixel coordinates.
    const glm::mat4 screenToClip = glm::ortho(0.f, size.x, 0.f, size.y, -1.f, 1.f);
    for (host::Canvas* canvas : ui.Canvases()) {
        const host::DrawList& list = canvas->Drawn();
        if (list.items.empty()) continue;
        glm::mat4 toClip = screenToClip;
        if (list.worldSpace) {
            const host::Camera* camera = canvas->WorldCamera();
            // A world-space list cannot be projected without a camera, so its canvas is left out
            // of this frame.
            if (camera == nullptr) continue;
            toClip = camera->ProjectionMatrix() * camera->ViewMatrix();
        }
        AddList(list, toClip, &ui, view);
    }
    // Added last so that it lies over every canvas. It comes without a UI system, so no texture
    // names are looked up for it.
    if (overlay != nullptr) AddList(*overlay, screenToClip, nullptr, view);
    Submit(stats);
}

void UiPass::DrawStandIn(FrameStats& stats) {
    vertices_.clear();
    batches_.clear();
    // AddQuad counts into the last batch, so one is opened by hand. All corners coincide, so the
    // quad goes through the program and blend state without covering a pixel.
    StartBatch(0, nullptr);
    const glm::vec4 zero(0.f);
    const glm::vec4 corners[4] = {zero, zero, zero, zero};
    const glm::vec2 uvs[4] = {};
    AddQuad(corners, uvs, glm::vec4(1.f), corners, zero, zero);
    Submit(stats);
}

void UiPass::Submit(FrameStats& stats) {
    if (vertices_.empty()) return;
    const size_t quads = vertices_.size() / 4;
    glBindVertexArray(vao_);
    vertexBuffer_.Upload(GL_ARRAY_BUFFER, vertices_.data(), vertices_.size() * sizeof(Vertex));
    // The index pattern does not depend on the contents, so it is rebuilt only when a frame has
    // more quads than before. At least doubling keeps that rare: from 64, a need of 100 grows to
    // 128 and a need of 300 to 300.
    if (quads > indexQuads_) {
        indexQuads_ = std::max(quads, indexQuads_ * 2);
        indices_.resize(indexQuads_ * 6);
        for (uint32_t q = 0; q < indexQuads_; ++q) {
            const uint32_t v = q * 4;
            // Quad 2 owns vertices 8 to 11 and gets the triangles 8, 9, 10 and 8, 10, 11.
            const uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
            std::copy(quad, quad + 6, indices_.begin() + q * 6);
        }
        // This fills the index buffer remembered by the bound vertex array, so vao_ must be bound
        // by now.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
                     GL_STATIC_DRAW);
    }

    program_.Use();
    // Drawing order alone decides what is on top.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Unit 0 is left active because the loop below binds the batch images there.
    glActiveTexture(GL_TEXTURE0);
    // No batch texture is expected to have this value, so the first batch binds its image whatever
    // was bound before.
    GLuint bound = UINT32_MAX;
    for (const Batch& batch : batches_) {
        if (batch.quads == 0) continue;
        const GLuint texture = batch.texture != 0 ? batch.texture : textures_.White();
        if (texture != bound) {
            glBindTexture(GL_TEXTURE_2D, texture);
            bound = texture;
        }
        if (batch.scissor) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(batch.box.x, batch.box.y, batch.box.z, batch.box.w);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // The offset is in bytes: a batch starting at quad 10 begins at 10 * 6 * 4 = 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quads * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(batch.firstQuad) * 6 *
                                                     sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.uiItems += batch.quads;
    }
    // The scissor box and the depth mask also restrict clears, so neither may carry over into
    // later drawing.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace render
