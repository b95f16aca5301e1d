/*
 * Reads a rectangle's min, preferred and flexible size from the layout elements on its object. The
 * public functions turn an axis into a pointer to an element getter, and one shared scan calls it
 * on the active elements and settles the answer by priority. Nothing is cached here, so each call
 * scans the components again.
 */
#include "host/ui/layout/layout_utility.h"

#include <algorithm>

#include "host/core/component_cast.h"
#include "host/core/scene_object.h"
#include "host/ui/layout/layout_element.h"
#include "host/ui/layout_rect.h"

namespace host::LayoutUtility {
namespace {

using Property = float (ILayoutElement::*)() const;

float Query(const LayoutRect& rect, Property property, float fallback) {
    const SceneObject& object = rect.Owner();
    float value = fallback;
    int priority = -1;
    // Kept apart from the priority, so an element whose own priority is -1 or lower can still
    // answer.
    bool found = false;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& c = object.ComponentAt(i);
        if (!c.ActiveAndEnabled()) continue;
        const auto* element = ComponentCast<ILayoutElement>(c);
        if (!element) continue;
        const int p = element->LayoutPriority();
        if (found && p < priority) continue;
        const float v = (element->*property)();
        if (!(v >= 0.f)) continue;  // no opinion (negative, or not a number)
        // Only a usable value raises the bar: 40 and 60 at priority 1 with -1 at priority 2 give
        // 60.
        if (!found || p > priority) {
            value = v;
            priority = p;
            found = true;
        } else {
            value = std::max(value, v);
        }
    }
    return value;
}

Property Min(int axis) {
    return axis == 0 ? &ILayoutElement::MinWidth : &ILayoutElement::MinHeight;
}
Property Preferred(int axis) {
    return axis == 0 ? &ILayoutElement::PreferredWidth : &ILayoutElement::PreferredHeight;
}
Property Flexible(int axis) {
    return axis == 0 ? &ILayoutElement::FlexibleWidth : &ILayoutElement::FlexibleHeight;
}

}  // namespace

float GetMinSize(const LayoutRect& rect, int axis) {
    return Query(rect, Min(axis), 0.f);
}

float GetPreferredSize(const LayoutRect& rect, int axis) {
    // Raised to the min, so preferred minus min is not negative for callers that interpolate
    // between them.
    return std::max(GetMinSize(rect, axis), Query(rect, Preferred(axis), 0.f));
}

float GetFlexibleSize(const LayoutRect& rect, int axis) {
    return Query(rect, Flexible(axis), 0.f);
}

}  // namespace host::LayoutUtility
