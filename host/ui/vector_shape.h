#pragma once

#include "host/ui/draw/draw_list.h"
#include "host/ui/graphic.h"

namespace host {

// A flat 2D shape filling its layout rectangle: a filled circle (an ellipse in a rectangle
// that is not square), a ring of a thickness, or a rectangle with rounded corners. The
// renderer draws it anti-aliased from its outline, not from triangles.
class VectorShape : public Graphic {
    HOST_TYPE(VectorShape, Graphic)
  public:
    using Kind = ShapeKind;

    glm::vec4 FillColor() const { return color; }
    void SetFillColor(const glm::vec4& value) { color = value; }
    Kind GetKind() const { return kind; }
    void SetKind(Kind value) { kind = value; }
    // A ring's width, in canvas units, from its outer edge inwards.
    float Thickness() const { return thickness; }
    void SetThickness(float value) { thickness = value > 0.f ? value : 0.f; }
    // A rounded rectangle's corner radius, in canvas units.
    float CornerRadius() const { return cornerRadius; }
    void SetCornerRadius(float value) { cornerRadius = value > 0.f ? value : 0.f; }

    void AddTo(DrawListBuilder& out) override;

    // Authored.
    Kind kind = Kind::Circle;
    float thickness = 4.f;
    float cornerRadius = 0.f;
};

}  // namespace host
