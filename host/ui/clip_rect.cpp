/*
 * Tests a point against a chain of nested clip rectangles; the canvas sets the links when it
 * rebuilds its list, which enabling or disabling a clip asks for.
 */
#include "host/ui/clip_rect.h"

#include "host/core/fields.h"
#include "host/core/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/layout_rect.h"

namespace host {

HOST_DEFINE_TYPE(ClipRect, "ClipRect", NoFields)

ClipRect* ClipRect::Enclosing() const {
    return parent_.Get();
}

bool ClipRect::Contains(glm::vec2 screen, const Camera* camera) const {
    for (const ClipRect* clip = this; clip; clip = clip->parent_.Get()) {
        const LayoutRect* rect = RectOf(clip->Owner());
        // An object without a layout rectangle cuts nothing off, and the search goes on outwards.
        if (rect && !rect->ContainsScreenPoint(screen, camera)) return false;
    }
    return true;
}

void ClipRect::OnEnable() {
    Component::OnEnable();
    if (Canvas* canvas = Canvas::Of(Owner())) canvas->MarkGraphicsChanged();
}

void ClipRect::OnDisable() {
    if (Canvas* canvas = Canvas::Of(Owner())) canvas->MarkGraphicsChanged();
    parent_ = nullptr;
    Component::OnDisable();
}

}  // namespace host
