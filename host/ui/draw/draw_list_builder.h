#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "host/ui/draw/draw_list.h"

namespace host {

class Canvas;
class Graphic;
class Transform;

// Builds a canvas's draw list from the graphics the canvas keeps in drawing order: each with
// its object's pose in the list's space, the alpha of the fade groups over it and the box of
// the clip rectangles around it, worked out once a frame for each group and clip rectangle.
class DrawListBuilder {
  public:
    void Build(Canvas& canvas, DrawList& list);

    // For graphics: a new item for the area [min, max] of the graphic's plane, with the
    // transform, alpha and clip of the graphic being added; nullptr when it would not be seen
    // (clipped away).
    DrawItem* Add(Graphic& graphic, DrawKind kind, glm::vec2 min, glm::vec2 max);
    // The text item's glyphs.
    void AddGlyphs(DrawItem& item, const std::vector<PlacedGlyph>& glyphs);

  private:
    struct ClipBox {
        bool clipped = false;
        glm::vec4 bounds{0.f};
    };

    // An object's plane in the list's space.
    glm::mat4 ToSpace(const Transform& transform) const;
    glm::vec4 BoundsInClipSpace(const glm::mat4& toSpace, glm::vec2 min, glm::vec2 max) const;
    void FindGroupAlphas(const Canvas& canvas);
    void FindClipBoxes(const Canvas& canvas);

    DrawList* list_ = nullptr;
    // The list's space from the world: none where the two are one (a root overlay canvas at
    // the scene's root, a world-space canvas), so that poses go in as the world has them.
    bool worldIsSpace_ = true;
    glm::mat4 spaceFromWorld_{1.f};
    glm::mat4 clipSpace_{1.f};  // the list's space to the space of clip boxes
    float alphaAbove_ = 1.f;    // of the fade groups above the canvas
    std::vector<float> groupAlphas_;
    std::vector<ClipBox> clipBoxes_;
    // The graphic being added.
    glm::mat4 toSpace_{1.f};
    float alpha_ = 1.f;
    ClipBox clip_;
};

}  // namespace host
