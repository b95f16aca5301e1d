/*
 * Keeps the list of enabled raycasters that the event system walks for each raycast.
 */
#include "host/ui/events/raycaster.h"

#include <algorithm>

namespace host {

HOST_DEFINE_TYPE(Raycaster, "Raycaster", NoFields)

namespace {
std::vector<Raycaster*>& EnabledList() {
    static std::vector<Raycaster*> enabled;
    return enabled;
}
}  // namespace

// The span views the live list, so enabling or disabling a raycaster while walking it can
// invalidate it.
std::span<Raycaster* const> Raycaster::Enabled() {
    return EnabledList();
}

void Raycaster::OnEnable() {
    Component::OnEnable();
    EnabledList().push_back(this);
}

void Raycaster::OnDisable() {
    Component::OnDisable();
    std::erase(EnabledList(), this);
}

}  // namespace host
