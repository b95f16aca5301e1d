/*
 * Lays out short strings in the default font and checks the placed glyphs, the line breaks and the
 * measured sizes. The fixture holds one layout, which the width helper and the tests share: a
 * build fills its glyph list, and the checks then read the glyphs from it. Expected values are
 * mostly worked out from the font's own measurements, so the checks follow the metrics instead of
 * fixed pixel positions. The later tests compare glyph boxes with the shared atlas and run the
 * UTF-8 helpers by themselves.
 */
#include "host/ui/draw/text_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "host/ui/draw/font.h"
#include "host/ui/draw/glyph_atlas.h"
#include "host/ui/draw/utf8.h"

using host::TextLayout;
using host::TextStyle;

namespace {

struct TextLayoutTest : ::testing::Test {
    const host::Font* font = host::Font::Default();
    TextLayout layout;

    TextStyle Style(float size = 40.f) {
        TextStyle style;
        style.font = font;
        style.size = size;
        return style;
    }
    // The lines the layout shows, as text, top to bottom.
    std::vector<std::string> Lines() {
        // A new string starts when the baseline differs from that of the glyph before. Glyphs of
        // one line must therefore share exactly the same y. A line without glyphs leaves no trace
        // here: "a\n\nb" comes back as two strings, not three.
        std::vector<std::string> lines;
        float baseline = 0.f;
        for (const host::PlacedGlyph& g : layout.Glyphs()) {
            if (lines.empty() || g.pen.y != baseline) lines.emplace_back();
            baseline = g.pen.y;
            host::AppendUtf8(lines.back(), g.codepoint);
        }
        return lines;
    }
    float Width(const std::string& text, float size = 40.f) {
        return layout.PreferredWidth(text, Style(size));
    }
};

TEST_F(TextLayoutTest, TheDefaultFontIsDejaVuSans) {
    // Fatal on purpose, since the checks below dereference the font.
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Name(), "DejaVuSans");
    // Ascent and descent are fractions of the text size, measured from the baseline with y
    // upwards, so the descent is negative. At size 40 an ascent of 0.7 would be 28 units.
    EXPECT_GT(font->Ascent(), 0.7f);
    EXPECT_LT(font->Descent(), -0.1f);
    EXPECT_EQ(host::Font::Find("NoSuchFont"), font);  // falls back, after one logged error
}

TEST_F(TextLayoutTest, WidthsComeFromTheFontsAdvancesAndKerning) {
    const float m = Width("M");
    EXPECT_GT(m, 30.f);
    EXPECT_LT(m, 40.f);
    // Width grows linearly with the size, and the pair "MM" has no kerning, so both come to twice
    // one M.
    EXPECT_NEAR(Width("M", 80.f), 2.f * m, 1e-3f);
    EXPECT_NEAR(Width("MM"), 2.f * m, 1e-3f);
    EXPECT_LT(Width("AV"), Width("A") + Width("V") - 1.f);  // kerned
    EXPECT_EQ(Width("ab  "), Width("ab"));                  // trailing spaces do not count
    EXPECT_EQ(Width("ab\nabcd"), Width("abcd"));            // the widest paragraph
    EXPECT_EQ(Width(""), 0.f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndInsideWordsTooLongForALine) {
    const TextStyle style = Style();
    const float lineHeight = font->LineHeight() * 40.f;
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
        float height;  // in lines
    };
    // The widths are measured from the text itself. One unit less than the whole text pushes
    // "three" down, and one unit less than "one two" leaves room for a single word per line.
    const Case cases[] = {
        {"one two three", Width("one two three"), {"one two three"}, 1},
        {"one two three", Width("one two three") - 1.f, {"one two", "three"}, 2},
        {"one two three", Width("one two") - 1.f, {"one", "two", "three"}, 3},
        {"one   two", Width("one"), {"one", "two"}, 2},  // the spaces go with the break
        {"abcdefgh", Width("abcd") + 1.f, {"abcd", "efgh"}, 2},
        {"a\n\nb", 1000.f, {"a", "b"}, 3},  // the empty line has no glyphs, but its height
    };
    for (const Case& c : cases) {
        // The height of 1000 leaves room for the three lines at most that a case produces, so
        // nothing is cut off and the breaks alone decide the result.
        layout.Build(c.text, style, {0.f, 0.f}, {c.width, 1000.f});
        EXPECT_EQ(Lines(), c.lines) << c.text << " at " << c.width;
        // The height is measured separately from the build and counts lines without glyphs, which
        // is why it has its own column in the table.
        EXPECT_NEAR(layout.PreferredHeight(c.text, style, c.width), lineHeight * c.height, 1e-3f)
            << c.text;
    }
}

TEST_F(TextLayoutTest, AlignsAndTruncatesInTheRectangle) {
    TextStyle style = Style();
    const float lineHeight = font->LineHeight() * 40.f;
    const float width = Width("ab");
    // The rectangle spans x 100 to 600 and y 0 to 300. Its centre is at x 350, so centred text
    // starts half its width to the left of that, and right-aligned text starts its full width
    // before 600.
    const glm::vec2 min(100.f, 0.f);
    const glm::vec2 size(500.f, 300.f);
    struct Case {
        host::TextAlignment alignment;
        float firstPen;
    };
    for (const Case& c : {Case{host::TextAlignment::Left, 100.f},
                          Case{host::TextAlignment::Center, 350.f - width / 2.f},
                          Case{host::TextAlignment::Right, 600.f - width}}) {
        style.alignment = c.alignment;
        layout.Build("ab", style, min, size);
        // Stops the test before the index below if no glyphs were placed.
        ASSERT_EQ(layout.Glyphs().size(), 2u);
        EXPECT_NEAR(layout.Glyphs()[0].pen.x, c.firstPen, 1e-3f);
    }
    // Top, middle and bottom move the block by the height it leaves free.
    float baselines[3];
    int i = 0;
    // The order of this list decides the slots: 0 is top, 1 is middle and 2 is bottom.
    for (auto v : {host::VerticalAlignment::Top, host::VerticalAlignment::Middle,
                   host::VerticalAlignment::Bottom}) {
        style.verticalAlignment = v;
        layout.Build("ab", style, min, size);
        baselines[i++] = layout.Glyphs()[0].pen.y;
    }
    // Y points up, so the top baseline is the largest. The free height is 300 less one line: the
    // middle drops the text by half of it, the bottom by the whole.
    EXPECT_NEAR(baselines[0] - baselines[1], (300.f - lineHeight) / 2.f, 1e-3f);
    EXPECT_NEAR(baselines[0] - baselines[2], 300.f - lineHeight, 1e-3f);
    EXPECT_GT(baselines[0], 300.f - lineHeight);  // the top line's glyphs stay inside
    EXPECT_LT(baselines[0], 300.f - font->Ascent() * 40.f + 1e-3f);

    // Three lines in the height of two: the third is left out, unless the text may overflow.
    style.verticalAlignment = host::VerticalAlignment::Top;
    // The rectangle is exactly two lines high, so a line that just fits must be kept and the one
    // after it dropped.
    layout.Build("a\nb\nc", style, min, {500.f, 2.f * lineHeight});
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a", "b"}));
    style.verticalOverflow = host::VerticalOverflow::Overflow;
    layout.Build("a\nb\nc", style, min, {500.f, 2.f * lineHeight});
    EXPECT_EQ(layout.LineCount(), 3);
    // Without wrapping a line runs past the edge.
    style.horizontalOverflow = host::HorizontalOverflow::Overflow;
    // The style still lets text overflow vertically from the step before. The width of 50 is far
    // too small for the three words, so a single line shows that no break was made.
    layout.Build("one two three", style, min, {50.f, 300.f});
    EXPECT_EQ(Lines(), (std::vector<std::string>{"one two three"}));
}

TEST_F(TextLayoutTest, GlyphBoxesAreTheirAtlasFieldsAtTheTextSize) {
    layout.Build("Hi", Style(96.f), {0.f, 0.f}, {1000.f, 200.f});
    const host::GlyphAtlas& atlas = host::GlyphAtlas::Shared();
    ASSERT_EQ(layout.Glyphs().size(), 2u);
    for (const host::PlacedGlyph& g : layout.Glyphs()) {
        // The field's size in atlas pixels over the pixels per em gives ems, and 96 units per em
        // turns that into the drawn size.
        const glm::vec2 scale = glm::vec2(g.atlasSize) * (96.f / host::GlyphAtlas::kPixelsPerEm);
        EXPECT_NEAR(g.max.x - g.min.x, scale.x, 1e-3f);
        EXPECT_NEAR(g.max.y - g.min.y, scale.y, 1e-3f);
        // The outline lies inside the field: the centre row has ink, the corners none.
        const auto at = [&](int x, int y) {
            // The atlas is stored row by row, so a pixel's index is its row times the atlas width
            // plus its column, both counted from the field's minimum corner.
            return atlas.Pixels()[static_cast<size_t>((g.atlasMin.y + y) * atlas.Width() +
                                                      g.atlasMin.x + x)];
        };
        EXPECT_LT(at(0, 0), host::GlyphAtlas::kEdge);
        bool ink = false;
        for (int x = 0; x < g.atlasSize.x; ++x)
            ink = ink || at(x, g.atlasSize.y / 2) >= host::GlyphAtlas::kEdge;
        EXPECT_TRUE(ink) << static_cast<char>(g.codepoint);
    }
    // Drawing the same glyph again bakes nothing new.
    const uint32_t version = atlas.Version();
    layout.Build("iH", Style(20.f), {0.f, 0.f}, {1000.f, 200.f});
    EXPECT_EQ(atlas.Version(), version);
}

TEST_F(TextLayoutTest, Utf8DecodesAndBadBytesShowAsReplacements) {
    // Sequences of two, three and four bytes, then x, a byte that cannot occur in UTF-8, an
    // overlong pair and y. The letters x and y are not hex digits, so they end the escapes before
    // them. Three bad bytes give three replacements, and decoding picks up again at y.
    const std::string text = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80x\xFF\xC0\xAFy";
    std::vector<uint32_t> codepoints;
    // The loop has no step of its own: NextCodepoint moves `at` forward, and must do so on bad
    // bytes too, or the loop would not end.
    for (size_t at = 0; at < text.size();) codepoints.push_back(host::NextCodepoint(text, at));
    EXPECT_EQ(codepoints,
              (std::vector<uint32_t>{0xE9, 0x20AC, 0x1F600, 'x', 0xFFFD, 0xFFFD, 0xFFFD, 'y'}));
    std::string back;
    for (uint32_t c : {0xE9u, 0x20ACu, 0x1F600u}) host::AppendUtf8(back, c);
    // The three valid sequences take 2 + 3 + 4 = 9 bytes, so encoding them again must give back
    // that prefix.
    EXPECT_EQ(back, text.substr(0, 9));
}

}  // namespace
