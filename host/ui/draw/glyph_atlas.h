#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace host {

class Font;

// One glyph as the atlas holds it.
struct AtlasGlyph {
    // Its box from the pen on the baseline, y up, in ems (scale by the font size); empty for
    // glyphs that draw nothing, such as a space.
    glm::vec2 min{0.f};
    glm::vec2 max{0.f};
    // Where its distance field lies in the atlas, in pixels from the atlas's top left.
    glm::ivec2 atlasMin{0};
    glm::ivec2 atlasSize{0};
    bool Empty() const { return atlasSize.x == 0; }
};

// The glyphs of every font the UI has drawn, as signed distance fields in one single-channel
// image, so that a renderer uploads one texture and draws any text size from it, and text is
// measured from the same metrics it is drawn with. Glyphs are baked the first time they are
// asked for; Version() changes whenever the image does. Main thread only.
class GlyphAtlas {
  public:
    static constexpr float kPixelsPerEm = 48.f;
    static constexpr int kPadding = 6;     // pixels of distance field around each glyph
    static constexpr uint8_t kEdge = 128;  // the field's value on the outline

    static GlyphAtlas& Shared();

    const AtlasGlyph& Glyph(const Font& font, uint32_t glyph);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Rows from the top, Width() bytes each.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    uint32_t Version() const { return version_; }
    size_t GlyphCount() const { return glyphs_.size(); }

  private:
    GlyphAtlas();
    AtlasGlyph Bake(const Font& font, uint32_t glyph);
    glm::ivec2 Reserve(glm::ivec2 size);

    int width_ = 1024;
    int height_ = 256;
    std::vector<uint8_t> pixels_;
    uint32_t version_ = 0;
    // Shelf packing: glyphs fill a row left to right; the next row starts below the tallest.
    glm::ivec2 cursor_{0};
    int rowHeight_ = 0;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
};

}  // namespace host
