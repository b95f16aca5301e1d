/*
 * Breaks text into lines and places its glyphs in a rectangle. Build has BreakLines fill lines_
 * with byte ranges and widths, cuts the count to the height, finds the first baseline and walks
 * each shown line, taking glyph boxes from the shared atlas. The preferred sizes run the same
 * BreakLines, so measuring and drawing agree on where lines end; they overwrite lines_ but leave
 * the glyphs, line count and width of the last Build.
 */
#include "host/ui/draw/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/ui/draw/font.h"
#include "host/ui/draw/glyph_atlas.h"
#include "host/ui/draw/utf8.h"

namespace host {

namespace {
constexpr float kNoLimit = std::numeric_limits<float>::infinity();
// Sizes that went through the rectangle arithmetic may come back a hair short of what the
// text measured; that must not wrap its last word.
constexpr float kSlack = 0.01f;
constexpr uint32_t kNoGlyph = std::numeric_limits<uint32_t>::max();

float LineHeight(const TextStyle& style) {
    return style.font->LineHeight() * style.size * style.lineSpacing;
}

// Walks the glyphs of [begin, end) with their pen positions (in ems times the size).
template <class Visit>
void ForEachGlyph(std::string_view text, size_t begin, size_t end, const TextStyle& style,
                  Visit visit) {
    const Font& font = *style.font;
    uint32_t previous = kNoGlyph;
    float pen = 0.f;
    for (size_t at = begin; at < end;) {
        const uint32_t codepoint = NextCodepoint(text, at);
        const uint32_t glyph = font.GlyphIndex(codepoint);
        if (previous != kNoGlyph) pen += font.Kerning(previous, glyph) * style.size;
        visit(codepoint, glyph, pen);
        pen += font.Advance(glyph) * style.size;
        previous = glyph;
    }
}
}  // namespace

// Greedy: each line takes glyphs until one passes the limit, then ends at the last run of spaces.
// With every glyph 10 wide and a limit of 40, "aa bb" overflows at the second b (50), so the first
// line is bytes 0 to 2, width 20, and the next starts at byte 3.
void TextLayout::BreakLines(std::string_view text, const TextStyle& style, float maxWidth) {
    lines_.clear();
    if (text.empty()) return;
    const Font& font = *style.font;
    size_t begin = 0;
    for (;;) {
        float pen = 0.f;
        float contentWidth = 0.f;  // up to the last glyph that is not a space
        uint32_t previous = kNoGlyph;
        size_t breakAt = std::string_view::npos;  // the last run of spaces: where it starts,
        size_t resumeAt = 0;                      // where the next word starts,
        float breakWidth = 0.f;                   // and the width before it
        bool lineDone = false;
        for (size_t at = begin; at < text.size();) {
            const size_t here = at;
            const uint32_t codepoint = NextCodepoint(text, at);
            if (codepoint == '\n') {
                lines_.push_back({begin, here, contentWidth});
                // `at` is already past the newline, so it belongs to no line. After a final
                // newline the next pass finds no text and adds an empty last line.
                begin = at;
                lineDone = true;
                break;
            }
            const uint32_t glyph = font.GlyphIndex(codepoint);
            float advance = font.Advance(glyph) * style.size;
            if (previous != kNoGlyph) advance += font.Kerning(previous, glyph) * style.size;
            const bool space = codepoint == ' ';
            // Spaces never cause a break and may hang over the edge. Requiring `here > begin`
            // gives each line at least one glyph, so the loop moves on even when the width is 0.
            if (!space && here > begin && pen + advance > maxWidth + kSlack) {
                if (breakAt != std::string_view::npos) {
                    lines_.push_back({begin, breakAt, breakWidth});
                    // The overflowing word is scanned again from its start, with the pen back at
                    // 0.
                    begin = resumeAt;
                } else {  // one word longer than the line: break inside it
                    lines_.push_back({begin, here, contentWidth});
                    begin = here;
                }
                lineDone = true;
                break;
            }
            if (space) {
                // True only for the first space of a run. In "a  b" the space at 1 sets breakAt;
                // the one at 2 equals resumeAt, so only resumeAt moves, to 3, and the whole run is
                // dropped at the break.
                if (breakAt == std::string_view::npos || resumeAt != here) {
                    breakAt = here;
                    breakWidth = contentWidth;
                }
                resumeAt = at;
            }
            pen += advance;
            // Trailing spaces move the pen but not this width, so they do not shift centred or
            // right-aligned lines.
            if (!space) contentWidth = pen;
            previous = glyph;
        }
        if (!lineDone) {
            lines_.push_back({begin, text.size(), contentWidth});
            return;
        }
    }
}

void TextLayout::Build(std::string_view text, const TextStyle& style, glm::vec2 min,
                       glm::vec2 size) {
    glyphs_.clear();
    shownLines_ = 0;
    width_ = 0.f;
    if (!style.font || style.size <= 0.f) return;
    const bool wrap = style.horizontalOverflow == HorizontalOverflow::Wrap;
    BreakLines(text, style, wrap ? size.x : kNoLimit);

    const Font& font = *style.font;
    const float lineHeight = LineHeight(style);
    int count = static_cast<int>(lines_.size());
    if (style.verticalOverflow == VerticalOverflow::Truncate && lineHeight > 0.f) {
        // Only whole lines count: a height of 100 with lines of 40 shows 2. The slack keeps a line
        // whose height was rounded slightly down.
        const float fits = std::floor((size.y + kSlack) / lineHeight);
        // A negative height would give a negative count; it becomes 0.
        count = std::min(count, std::max(0, static_cast<int>(fits)));
    }
    shownLines_ = count;
    const float textHeight = static_cast<float>(count) * lineHeight;
    // y points up, so the top edge is the bottom plus the height.
    const float top = min.y + size.y;
    const float blockTop = style.verticalAlignment == VerticalAlignment::Top ? top
                           : style.verticalAlignment == VerticalAlignment::Middle
                               ? top - (size.y - textHeight) * 0.5f
                               : min.y + textHeight;
    // The glyphs' ascent and descent sit in the middle of the line's height.
    const float glyphHeight = (font.Ascent() - font.Descent()) * style.size;
    // With a line height of 50, an ascent of 30 and a descent of -10, the spare 10 is split into 5
    // above and 5 below, and the baseline lies 35 under the line's top.
    const float firstBaseline =
        blockTop - (lineHeight - glyphHeight) * 0.5f - font.Ascent() * style.size;
    const float alignment = style.alignment == TextAlignment::Left     ? 0.f
                            : style.alignment == TextAlignment::Center ? 0.5f
                                                                       : 1.f;
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    for (int i = 0; i < count; ++i) {
        const Line& line = lines_[static_cast<size_t>(i)];
        width_ = std::max(width_, line.width);
        // `alignment` is the share of the spare width left of the line. When the line is wider
        // than the rectangle the spare is negative, so a centred line sticks out equally on both
        // sides.
        const glm::vec2 origin(min.x + (size.x - line.width) * alignment,
                               firstBaseline - static_cast<float>(i) * lineHeight);
        // Newlines and the spaces dropped at a wrap lie between the line ranges and get no entry,
        // so an index into glyphs_ is not a position in the text.
        ForEachGlyph(
            text, line.begin, line.end, style, [&](uint32_t codepoint, uint32_t glyph, float pen) {
                // Glyphs that draw nothing stay in, so that the glyphs spell the text.
                const AtlasGlyph& baked = atlas.Glyph(font, glyph);
                const glm::vec2 at = origin + glm::vec2(pen, 0.f);
                glyphs_.push_back({codepoint, at, at + baked.min * style.size,
                                   at + baked.max * style.size, baked.atlasMin, baked.atlasSize});
            });
    }
}

float TextLayout::PreferredWidth(std::string_view text, const TextStyle& style) {
    if (!style.font) return 0.f;
    // Nothing exceeds an infinite limit, so only newlines break here.
    BreakLines(text, style, kNoLimit);
    float widest = 0.f;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    return widest;
}

float TextLayout::PreferredHeight(std::string_view text, const TextStyle& style, float width) {
    if (!style.font) return 0.f;
    const bool wrap = style.horizontalOverflow == HorizontalOverflow::Wrap;
    BreakLines(text, style, wrap ? width : kNoLimit);
    // Counts every line, before any truncation, and an empty text has none, so its height is 0.
    return static_cast<float>(lines_.size()) * LineHeight(style);
}

}  // namespace host
