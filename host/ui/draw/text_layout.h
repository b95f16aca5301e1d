#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace host {

class Font;

enum class TextAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };
// Wrap breaks lines at spaces (inside a word too long for a line); Overflow runs past the edge.
enum class HorizontalOverflow { Wrap, Overflow };
// Truncate leaves out the lines that do not fit the height; Overflow runs past the edge.
enum class VerticalOverflow { Truncate, Overflow };

struct TextStyle {
    const Font* font = nullptr;
    float size = 36.f;        // the em, in canvas units
    float lineSpacing = 1.f;  // times the font's line height
    TextAlignment alignment = TextAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;

    bool operator==(const TextStyle&) const = default;
};

// One glyph placed in the label's local plane (y up), with its place in the glyph atlas (an
// empty one for a glyph that draws nothing, such as a space).
struct PlacedGlyph {
    uint32_t codepoint;
    glm::vec2 pen;  // where the pen stood on the baseline (a caret goes here)
    glm::vec2 min;
    glm::vec2 max;
    glm::ivec2 atlasMin;
    glm::ivec2 atlasSize;
};

// Text laid out in a rectangle with the font's real metrics (advances and kerning), the same
// ones the glyph atlas draws with. Keeps its buffers: laying out again allocates nothing once
// they have grown to the text.
class TextLayout {
  public:
    // Lays `text` out in the rectangle whose bottom left is `min`.
    void Build(std::string_view text, const TextStyle& style, glm::vec2 min, glm::vec2 size);

    const std::vector<PlacedGlyph>& Glyphs() const { return glyphs_; }
    // Lines shown (after truncation) and their widest line.
    int LineCount() const { return shownLines_; }
    float Width() const { return width_; }

    // The width the text needs on one line per paragraph, and the height it needs when
    // wrapped at `width` (or not wrapped, for an overflowing style).
    float PreferredWidth(std::string_view text, const TextStyle& style);
    float PreferredHeight(std::string_view text, const TextStyle& style, float width);

  private:
    struct Line {
        size_t begin;
        size_t end;
        float width;
    };
    void BreakLines(std::string_view text, const TextStyle& style, float maxWidth);

    std::vector<Line> lines_;
    std::vector<PlacedGlyph> glyphs_;
    int shownLines_ = 0;
    float width_ = 0.f;
};

}  // namespace host
