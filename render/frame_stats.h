#pragma once

#include <cstddef>

namespace render {

// What the renderer did in its last frame (the F3 overlay and the benchmarks read it).
struct FrameStats {
    int drawCalls = 0;
    size_t meshes = 0;     // mesh instances drawn
    size_t particles = 0;  // particle quads
    size_t uiItems = 0;    // draw-list items, glyphs counted one each
    double cpuMs = 0.0;    // the renderer's own time on the CPU
    double gpuMs = -1.0;   // the GPU's time for a recent frame; negative when unknown
};

}  // namespace render
