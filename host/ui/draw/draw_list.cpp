/*
 * Finds a draw item's corners and turns its glyphs back into text.
 */
#include "host/ui/draw/draw_list.h"

#include "host/ui/draw/utf8.h"

namespace host {

glm::vec2 DrawItem::Corner(int i) const {
    // Index 1 takes min.x and max.y, index 3 max.x and min.y; the transformed depth is dropped.
    const glm::vec2 local(i >= 2 ? max.x : min.x, i == 1 || i == 2 ? max.y : min.y);
    return glm::vec2(transform * glm::vec4(local, 0.f, 1.f));
}

void DrawList::Clear() {
    items.clear();
    glyphs.clear();
}

std::string DrawList::TextOf(const DrawItem& item) const {
    std::string text;
    for (uint32_t i = 0; i < item.glyphCount; ++i) {
        AppendUtf8(text, glyphs[item.firstGlyph + i].codepoint);
    }
    return text;
}

}  // namespace host
