#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "host/core/ref.h"
#include "host/ui/draw/text_layout.h"

namespace host {

class Graphic;

enum class DrawKind : uint8_t { Quad, Text, Shape };
enum class ShapeKind : uint8_t { Circle, Ring, RoundedRect };

// A radial fill cuts a quad to a pie slice (the renderer discards by angle; straight fills are
// cut in the geometry and carry none).
struct RadialFill {
    uint16_t degrees = 0;  // 0 (none), 90, 180 or 360
    uint8_t origin = 0;    // the corner or edge it starts from, counted as the image's
    bool clockwise = true;
    float amount = 1.f;
};

// One thing a canvas draws. Its area lies in the graphic's own plane (y up); `transform` takes
// that plane into the list's space: screen pixels for an overlay canvas, the world for a
// world-space one.
struct DrawItem {
    DrawKind kind = DrawKind::Quad;
    Ref<Graphic> source;
    glm::mat4 transform{1.f};
    glm::vec2 min{0.f};
    glm::vec2 max{0.f};
    glm::vec4 color{1.f};  // the graphic's own colour
    float alpha = 1.f;     // the fade groups' over it, multiplied
    // An axis-aligned clip box (min x, min y, max x, max y): in screen pixels for an overlay
    // canvas; in the canvas's own plane for a world-space one (DrawList::canvasToWorld).
    bool clipped = false;
    glm::vec4 clip{0.f};

    // Quad: a texture (0: plain colour) and its coordinates, v down from the top.
    uint32_t texture = 0;
    glm::vec2 uvMin{0.f};
    glm::vec2 uvMax{1.f};
    RadialFill radial;
    // Shape: drawn anti-aliased from its outline.
    ShapeKind shape = ShapeKind::Circle;
    float thickness = 0.f;
    float cornerRadius = 0.f;
    // Text: glyphs [firstGlyph, firstGlyph + glyphCount) of the list, in the same plane.
    uint32_t firstGlyph = 0;
    uint32_t glyphCount = 0;

    glm::vec4 DrawnColor() const { return {glm::vec3(color), color.w * alpha}; }
    // The area's corners in the list's space: bottom left, top left, top right, bottom right.
    glm::vec2 Corner(int i) const;
};

// What one canvas draws in a frame, back to front. Rebuilt every frame in the UI stage into
// the same buffers, so building it allocates nothing once they have grown.
struct DrawList {
    bool worldSpace = false;
    int sortingOrder = 0;
    glm::mat4 canvasToWorld{1.f};
    std::vector<DrawItem> items;
    std::vector<PlacedGlyph> glyphs;

    void Clear();
    // The text a text item shows, from its glyphs (tests and the debug dump).
    std::string TextOf(const DrawItem& item) const;
};

}  // namespace host
