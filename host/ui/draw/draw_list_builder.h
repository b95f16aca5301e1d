#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "host/ui/draw/draw_list.h"

namespace host {

class Canvas;
class Graphic;
class SceneObject;

// Builds a canvas's draw list: walks the canvas's tree in drawing order, carrying each
// object's transform into the list's space, the fade groups' alpha and the clip box, and lets
// every live graphic add its items.
class DrawListBuilder {
  public:
    void Build(Canvas& canvas, DrawList& list);

    // For graphics: a new item for the area [min, max] of the graphic's plane, with the
    // transform, alpha and clip of where the walk is; nullptr when it would not be seen
    // (clipped away).
    DrawItem* Add(Graphic& graphic, DrawKind kind, glm::vec2 min, glm::vec2 max);
    // The text item's glyphs.
    void AddGlyphs(DrawItem& item, const std::vector<PlacedGlyph>& glyphs);

  private:
    void Walk(SceneObject& object, const glm::mat4& toSpace, float parentAlpha, bool parentClipped,
              glm::vec4 parentClip);
    glm::vec4 BoundsInClipSpace(const glm::mat4& toSpace, glm::vec2 min, glm::vec2 max) const;

    DrawList* list_ = nullptr;
    Canvas* canvas_ = nullptr;
    glm::mat4 clipSpace_{1.f};  // the list's space to the space of clip boxes
    // Where the walk is.
    glm::mat4 toSpace_{1.f};
    float alpha_ = 1.f;
    bool clipped_ = false;
    glm::vec4 clip_{0.f};
};

}  // namespace host
