/*
 * Registers the shape's authored fields and emits the shape as a single draw item spanning its
 * local rectangle, with the outline settings copied onto it.
 */
#include "host/ui/vector_shape.h"

#include "host/core/fields.h"
#include "host/ui/draw/draw_list_builder.h"
#include "host/ui/layout_rect.h"

namespace host {

HOST_DEFINE_TYPE(VectorShape, "VectorShape", [](auto& t) {
    t.Field("kind", &VectorShape::kind);
    t.Field("thickness", &VectorShape::thickness);
    t.Field("cornerRadius", &VectorShape::cornerRadius);
})

void VectorShape::AddTo(DrawListBuilder& out) {
    const LayoutRect* rect = Rect();
    if (!rect || rect->Size().x <= 0.f || rect->Size().y <= 0.f) return;
    DrawItem* item =
        out.Add(*this, DrawKind::Shape, rect->LocalRect().min, rect->LocalRect().Max());
    // Add can return null, and then there is no item to fill in.
    if (!item) return;
    item->shape = kind;
    item->thickness = thickness;
    item->cornerRadius = cornerRadius;
}

}  // namespace host
