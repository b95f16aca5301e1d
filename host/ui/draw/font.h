#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// A TrueType font (DejaVu Sans unless scene data names another), read with stb_truetype.
// Metrics are in ems: multiply by a font size to get canvas units. Loaded once per process and
// never changed afterwards.
class Font {
  public:
    static constexpr const char* kDefaultName = "DejaVuSans";

    // The font of that name (a .ttf in the content folder's fonts/, or the system's DejaVu
    // folder); the default font when there is none. Null only when not even that is found.
    static const Font* Find(std::string_view name);
    static const Font* Default();

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    const std::string& Name() const { return name_; }
    uint32_t Serial() const { return serial_; }

    // Above and below the baseline (descent is negative) and the extra gap between lines.
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    float LineGap() const { return lineGap_; }
    float LineHeight() const { return ascent_ - descent_ + lineGap_; }

    // The font's glyph for a code point (0, its "missing" glyph, when it has none).
    uint32_t GlyphIndex(uint32_t codepoint) const;
    float Advance(uint32_t glyph) const;
    float Kerning(uint32_t left, uint32_t right) const;

    // A glyph as a signed distance field, `pixelsPerEm` large with `padding` pixels of field
    // around it: 255 deep inside, `edge` on the outline, falling by `edge / padding` a pixel.
    struct DistanceField {
        int width = 0;
        int height = 0;
        int left = 0;                 // of the bitmap's left edge from the pen, in pixels
        int top = 0;                  // of its top edge above the baseline, in pixels
        std::vector<uint8_t> pixels;  // rows from the top
    };
    DistanceField RenderDistanceField(uint32_t glyph, float pixelsPerEm, int padding,
                                      uint8_t edge) const;

  private:
    struct Face;
    Font();
    static std::unique_ptr<Font> Load(const std::string& name, const std::string& path);

    std::string name_;
    uint32_t serial_ = 0;
    std::vector<unsigned char> data_;
    std::unique_ptr<Face> face_;
    float emScale_ = 0.f;
    float ascent_ = 0.f;
    float descent_ = 0.f;
    float lineGap_ = 0.f;
    std::array<uint16_t, 128> asciiGlyphs_{};
};

}  // namespace host
