#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "host/ui/draw/draw_list.h"
#include "host/ui/draw/text_layout.h"
#include "render/frame_stats.h"

namespace render {

// The F3 overlay: a small panel at the top left, under the HUD's top row, with the frame rate, the
// frame time, the renderer's draw calls and the number of objects, as a draw list in screen pixels
// for the renderer to put on top. Its text changes twice a second so that it can be read.
class DebugOverlay {
  public:
    // `frameSeconds`: the last display frame's length; `objects`: live scene objects.
    void Update(double frameSeconds, const FrameStats& stats, size_t objects);
    const host::DrawList& List(glm::ivec2 screen);

  private:
    double sinceText_ = 1e9;
    double seconds_ = 0.0;
    int frames_ = 0;
    std::string text_;
    host::TextLayout layout_;
    host::DrawList list_;
};

}  // namespace render
