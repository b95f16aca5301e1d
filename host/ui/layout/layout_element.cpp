/*
 * Asks for a new layout pass when an object's authored sizes start to count, change or stop
 * counting. The sizes themselves are only stored here; the pass reads them through the element
 * interface.
 */
#include "host/ui/layout/layout_element.h"

#include "host/core/fields.h"
#include "host/core/scene_object.h"
#include "host/ui/layout/layout_rebuilder.h"
#include "host/ui/layout_rect.h"

namespace host {

HOST_DEFINE_TYPE(LayoutElement, "LayoutElement", [](auto& t) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    t.Field("minWidth", &LayoutElement::minWidth);
    t.Field("minHeight", &LayoutElement::minHeight);
    t.Field("preferredWidth", &LayoutElement::preferredWidth);
    t.Field("preferredHeight", &LayoutElement::preferredHeight);
    t.Field("flexibleWidth", &LayoutElement::flexibleWidth);
    t.Field("flexibleHeight", &LayoutElement::flexibleHeight);
    t.Field("layoutPriority", &LayoutElement::layoutPriority);
})

void LayoutElement::SetDirty() {
    // While inactive the values are not read by the pass, and OnEnable makes the request later.
    if (!ActiveAndEnabled()) return;
    if (LayoutRect* rect = RectOf(Owner())) LayoutRebuilder::MarkForRebuild(*rect);
}

void LayoutElement::OnEnable() {
    Component::OnEnable();
    SetDirty();
}

// Makes its request directly, because SetDirty drops requests from a component that is not active.
void LayoutElement::OnDisable() {
    // Its sizes no longer count: the group above lays out again without them.
    if (LayoutRect* rect = RectOf(Owner())) LayoutRebuilder::MarkForRebuild(*rect);
    Component::OnDisable();
}

void LayoutElement::OnValidate() {
    Component::OnValidate();
    SetDirty();
}

}  // namespace host
