/*
 * Ties a drawable to the canvas it draws on, and works out its drawn colour, its place in the
 * order and whether a point falls on it. Enabling and disabling both run FindCanvas, which tells
 * the old and the new canvas and resets what was cached for the old one. Depth and Clip ask the
 * canvas to refresh its order before they read their cached values.
 */
#include "host/ui/graphic.h"

#include "host/core/fields.h"
#include "host/core/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/clip_rect.h"
#include "host/ui/fade_group.h"
#include "host/ui/layout_rect.h"

namespace host {

HOST_DEFINE_TYPE(Graphic, "Graphic", [](auto& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
})

glm::vec4 Graphic::DrawnColor() const {
    glm::vec4 drawn = color * tint_;
    drawn.w *= FadeGroup::EffectiveAlpha(Owner());
    return drawn;
}

Canvas* Graphic::GetCanvas() const {
    return canvas_.Get();
}

int Graphic::Depth() const {
    Canvas* canvas = canvas_.Get();
    if (!canvas) return -1;
    canvas->Graphics();  // brings the order up to date
    // The reference is read again after the refresh: the depth counts only if the graphic is still
    // on the canvas that was just asked.
    return canvas_ == canvas ? depth_ : -1;
}

ClipRect* Graphic::Clip() const {
    if (Canvas* canvas = canvas_.Get()) canvas->Graphics();
    return clip_.Get();
}

LayoutRect* Graphic::Rect() const {
    if (!rectFound_) {
        rect_ = RectOf(Owner());
        rectFound_ = true;
    }
    return rect_;
}

bool Graphic::HitTest(glm::vec2 screen, const Camera* camera) const {
    const LayoutRect* rect = Rect();
    if (!rect || !rect->ContainsScreenPoint(screen, camera)) return false;
    const ClipRect* clip = Clip();
    return !clip || clip->Contains(screen, camera);
}

void Graphic::FindCanvas() {
    Canvas* now = ActiveAndEnabled() ? Canvas::Of(Owner()) : nullptr;
    Canvas* was = canvas_.Get();
    if (now == was) return;
    if (was) was->GraphicLeft(*this);
    if (now) now->GraphicJoined(*this);
    canvas_ = now;
    // The clip, depth and indices were worked out for the old canvas and mean nothing on another
    // one.
    clip_ = nullptr;
    depth_ = -1;
    fadeGroupIndex_ = -1;
    clipIndex_ = -1;
}

void Graphic::OnEnable() {
    Component::OnEnable();
    FindCanvas();
}

void Graphic::OnDisable() {
    // Not live any more: it leaves its canvas.
    FindCanvas();
    Component::OnDisable();
}

}  // namespace host
