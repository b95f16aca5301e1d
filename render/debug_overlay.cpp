/*
 * Averages frame times over stretches of at least half a second into a short text and draws that
 * text on a dark panel. Update gathers time and frames on each call and rewrites the text when a
 * stretch ends; List builds the panel and glyphs anew from the stored text, so it follows a
 * resized screen. The list it returns is a member, overwritten by the next call.
 */
#include "render/debug_overlay.h"

#include <algorithm>
#include <cstdio>

#include "host/ui/draw/font.h"

namespace render {

void DebugOverlay::Update(double frameSeconds, const FrameStats& stats, size_t objects) {
    seconds_ += frameSeconds;
    ++frames_;
    sinceText_ += frameSeconds;
    // The counter starts at a huge value, so the very first frame already gives a text.
    if (sinceText_ < 0.5) return;
    char text[192];
    // Thirty frames in 0.5 s give 60 fps and 16.67 ms.
    const double fps = seconds_ > 0 ? frames_ / seconds_ : 0.0;
    const double frameMs = frames_ > 0 ? seconds_ * 1000.0 / frames_ : 0.0;
    std::snprintf(text, sizeof(text),
                  "%.0f fps  %.2f ms\n%d draw calls  %zu objects\nrender cpu %.2f ms  gpu %.2f ms",
                  fps, frameMs, stats.drawCalls, objects, stats.cpuMs, std::max(stats.gpuMs, 0.0));
    text_ = text;
    sinceText_ = 0;
    seconds_ = 0;
    frames_ = 0;
}

const host::DrawList& DebugOverlay::List(glm::ivec2 screen) {
    list_.Clear();
    // Grows with the screen but never shrinks: 1920 pixels high gives 2, 720 still gives 1.
    const float scale = std::max(1.f, static_cast<float>(screen.y) / 960.f);
    const glm::vec2 size(330.f * scale, 74.f * scale);
    // Below the HUD's top row, so that the money and the fever bar stay readable.
    const glm::vec2 corner(8.f * scale, static_cast<float>(screen.y) - 160.f * scale - size.y);
    host::DrawItem panel;
    panel.kind = host::DrawKind::Shape;
    panel.shape = host::ShapeKind::RoundedRect;
    panel.cornerRadius = 8.f * scale;
    panel.transform = glm::mat4(1.f);
    panel.min = corner;
    panel.max = corner + size;
    panel.color = {0.f, 0.f, 0.f, 0.6f};
    list_.items.push_back(panel);

    const host::Font* font = host::Font::Default();
    // The panel is already in the list, so without a font or text it is shown empty.
    if (font == nullptr || text_.empty()) return list_;
    host::TextStyle style;
    style.font = font;
    style.size = 17.f * scale;
    style.alignment = host::TextAlignment::Left;
    style.verticalAlignment = host::VerticalAlignment::Middle;
    const glm::vec2 inset(10.f * scale, 4.f * scale);
    layout_.Build(text_, style, corner + inset, size - inset * 2.f);
    host::DrawItem text;
    text.kind = host::DrawKind::Text;
    text.min = panel.min;
    text.max = panel.max;
    text.color = {0.85f, 1.f, 0.85f, 1.f};
    text.firstGlyph = 0;
    text.glyphCount = static_cast<uint32_t>(layout_.Glyphs().size());
    list_.glyphs.assign(layout_.Glyphs().begin(), layout_.Glyphs().end());
    list_.items.push_back(text);
    return list_;
}

}  // namespace render
