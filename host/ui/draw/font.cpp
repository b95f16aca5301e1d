/*
 * Finds fonts by name and answers metric and glyph questions about them through stb_truetype. Find
 * looks in a process-wide map and, on the first request for a name, picks a path and has Load read
 * and parse the file; the outcome is kept, failure included. Load also computes the factor from
 * font units to ems that the later queries multiply by.
 */
#include "host/ui/draw/font.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "host/core/log.h"
#include "host/core/resources.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace host {

// Defined here so that the header does not need stb_truetype. The info points into the font's
// data_, so those bytes must stay in place, unchanged, as long as the font is used.
struct Font::Face {
    stbtt_fontinfo info{};
};

// Constructor and destructor live here because unique_ptr needs the complete Face to destroy it.
Font::Font() : face_(std::make_unique<Face>()) {}
Font::~Font() = default;

namespace {

// Where fonts-dejavu-core puts its fonts.
constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";

std::filesystem::path FontPath(const std::string& name) {
    const std::filesystem::path file = name + ".ttf";
    const std::filesystem::path own = Resources::ContentFolder() / "fonts" / file;
    if (std::filesystem::exists(own)) return own;
    // Returned without a check; a missing file shows up when it is read.
    return std::filesystem::path(kSystemFontFolder) / file;
}

std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty buffer, which Load takes as failure.
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every font asked for by name, loaded on first use; main thread only, like all UI work.
std::map<std::string, std::unique_ptr<Font>, std::less<>>& Loaded() {
    // std::less<> lets Find search with a string_view without building a string.
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
    return fonts;
}

}  // namespace

std::unique_ptr<Font> Font::Load(const std::string& name, const std::string& path) {
    // Plain new, since make_unique cannot reach the private constructor.
    std::unique_ptr<Font> font(new Font());
    font->data_ = ReadFile(path);
    stbtt_fontinfo& info = font->face_->info;
    // The empty test must come first, as the calls after it read the buffer.
    if (font->data_.empty() || !stbtt_InitFont(&info, font->data_.data(),
                                               stbtt_GetFontOffsetForIndex(font->data_.data(), 0)))
        return nullptr;
    static uint32_t serials = 0;
    font->name_ = name;
    // Starts at 1 and rises only for fonts that loaded; the glyph atlas tells fonts apart by it.
    font->serial_ = ++serials;
    // One over the font's units per em: at 2048 units, an advance of 1024 becomes 0.5 em, or 18
    // canvas units at size 36.
    font->emScale_ = stbtt_ScaleForMappingEmToPixels(&info, 1.f);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    font->ascent_ = static_cast<float>(ascent) * font->emScale_;
    font->descent_ = static_cast<float>(descent) * font->emScale_;
    font->lineGap_ = static_cast<float>(gap) * font->emScale_;
    // Saves GlyphIndex a search of the font's character map for plain ASCII text.
    for (uint32_t c = 0; c < font->asciiGlyphs_.size(); ++c) {
        font->asciiGlyphs_[c] =
            static_cast<uint16_t>(stbtt_FindGlyphIndex(&info, static_cast<int>(c)));
    }
    return font;
}

const Font* Font::Find(std::string_view name) {
    if (name.empty()) name = kDefaultName;
    auto& fonts = Loaded();
    auto it = fonts.find(name);
    if (it == fonts.end()) {
        const std::string key(name);
        const std::filesystem::path path = FontPath(key);
        std::unique_ptr<Font> font = Load(key, path.string());
        if (!font) Log::Error("Font \"" + key + "\" cannot be read from " + path.string() + ".");
        // A null is stored as well, so a font that fails is tried and logged once, not on each
        // request.
        it = fonts.emplace(key, std::move(font)).first;
    }
    if (it->second) return it->second.get();
    // Default() comes back here with the default name, so without this test a missing default font
    // would recurse forever.
    return name == kDefaultName ? nullptr : Default();
}

const Font* Font::Default() {
    return Find(kDefaultName);
}

uint32_t Font::GlyphIndex(uint32_t codepoint) const {
    if (codepoint < asciiGlyphs_.size()) return asciiGlyphs_[codepoint];
    return static_cast<uint32_t>(stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint)));
}

float Font::Advance(uint32_t glyph) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, static_cast<int>(glyph), &advance, &bearing);
    return static_cast<float>(advance) * emScale_;
}

// Takes glyph indices, not code points, in reading order.
float Font::Kerning(uint32_t left, uint32_t right) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, static_cast<int>(left),
                                                        static_cast<int>(right))) *
           emScale_;
}

Font::DistanceField Font::RenderDistanceField(uint32_t glyph, float pixelsPerEm, int padding,
                                              uint8_t edge) const {
    DistanceField field;
    const float scale = pixelsPerEm * emScale_;
    // With edge 128 and padding 6 the value drops about 21.3 a pixel, reaching 0 at the rim of the
    // padding. `padding` must not be 0.
    const float falloff = static_cast<float>(edge) / static_cast<float>(padding);
    int x = 0;
    int y = 0;
    unsigned char* pixels = stbtt_GetGlyphSDF(&face_->info, scale, static_cast<int>(glyph), padding,
                                              edge, falloff, &field.width, &field.height, &x, &y);
    // stb_truetype gives null for a glyph without an outline, such as a space; the field then has
    // zero size.
    if (!pixels) return DistanceField{};
    field.left = x;
    // stb_truetype counts y downwards from the baseline, so -30 there is a top of 30 here.
    field.top = -y;
    field.pixels.assign(pixels, pixels + field.width * field.height);
    stbtt_FreeSDF(pixels, nullptr);
    return field;
}

}  // namespace host
