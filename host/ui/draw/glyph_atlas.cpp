/*
 * Keeps the distance fields of glyphs in one image that grows downwards. Glyph looks a glyph up
 * and on a miss calls Bake, which renders the field, gets a place from Reserve, copies the rows in
 * and raises the version.
 */
#include "host/ui/draw/glyph_atlas.h"

#include <algorithm>

#include "host/core/log.h"
#include "host/ui/draw/font.h"

namespace host {

namespace {
constexpr int kMaxHeight = 4096;
constexpr int kGap = 1;  // between glyphs, so that sampling one never bleeds into the next
}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() : pixels_(static_cast<size_t>(width_ * height_), 0) {
    glyphs_.reserve(256);
}

const AtlasGlyph& GlyphAtlas::Glyph(const Font& font, uint32_t glyph) {
    // Font serial in the upper 32 bits, glyph index in the lower: serial 2, glyph 5 is
    // 0x200000005.
    const uint64_t key = (static_cast<uint64_t>(font.Serial()) << 32) | glyph;
    auto it = glyphs_.find(key);
    // Empty results are kept too, so a space, or a glyph that found no room, is not rendered
    // again. References handed out stay valid as the map grows.
    if (it == glyphs_.end()) it = glyphs_.emplace(key, Bake(font, glyph)).first;
    return it->second;
}

AtlasGlyph GlyphAtlas::Bake(const Font& font, uint32_t glyph) {
    Font::DistanceField field = font.RenderDistanceField(glyph, kPixelsPerEm, kPadding, kEdge);
    AtlasGlyph baked;
    if (field.width == 0 || field.height == 0) return baked;
    const glm::ivec2 size(field.width, field.height);
    const glm::ivec2 at = Reserve(size);
    if (at.x < 0) {
        Log::Error("The glyph atlas is full; a glyph is left out.");
        return baked;
    }
    for (int row = 0; row < size.y; ++row) {
        std::copy_n(field.pixels.begin() + row * size.x, size.x,
                    pixels_.begin() + (at.y + row) * width_ + at.x);
    }
    baked.atlasMin = at;
    baked.atlasSize = size;
    // The box includes the padding: a left of -6 and a width of 42 at 48 pixels per em give x from
    // -0.125 to 0.75.
    baked.min = glm::vec2(static_cast<float>(field.left), static_cast<float>(field.top - size.y)) /
                kPixelsPerEm;
    baked.max = glm::vec2(static_cast<float>(field.left + size.x), static_cast<float>(field.top)) /
                kPixelsPerEm;
    ++version_;
    return baked;
}

glm::ivec2 GlyphAtlas::Reserve(glm::ivec2 size) {
    if (size.x > width_) return glm::ivec2(-1);
    if (cursor_.x + size.x > width_) {
        cursor_ = {0, cursor_.y + rowHeight_ + kGap};
        rowHeight_ = 0;
    }
    while (cursor_.y + size.y > height_) {
        // Only the height doubles. With the width fixed, baked pixels keep their offsets and
        // atlasMin stays right. An x of -1 tells Bake there is no room.
        if (height_ * 2 > kMaxHeight) return glm::ivec2(-1);
        height_ *= 2;
        pixels_.resize(static_cast<size_t>(width_ * height_), 0);
    }
    const glm::ivec2 at = cursor_;
    cursor_.x += size.x + kGap;
    rowHeight_ = std::max(rowHeight_, size.y);
    return at;
}

}  // namespace host
