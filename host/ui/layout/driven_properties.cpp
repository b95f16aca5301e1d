/*
 * Marks driven properties on the rectangles and keeps a list for undoing those marks.
 */
#include "host/ui/layout/driven_properties.h"

#include "host/ui/layout_rect.h"

namespace host {

void DrivenPropertiesTracker::Add(LayoutRect& rect, DrivenProperties properties) {
    if (!Any(properties)) return;
    entries_.push_back(Entry{Ref<LayoutRect>(rect), properties});
    rect.AddDriven(properties);
}

void DrivenPropertiesTracker::Clear() {
    for (const Entry& entry : entries_) {
        // A rectangle that no longer exists yields null and is skipped.
        if (LayoutRect* rect = entry.rect.Get()) rect->RemoveDriven(entry.properties);
    }
    entries_.clear();
}

}  // namespace host
