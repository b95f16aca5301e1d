/*
 * Registers the type without fields and draws the initial state on creation.
 */
#include "feedback/responsive_behavior.h"

HOST_DEFINE_TYPE(ResponsiveBehavior, "ResponsiveBehavior", [](auto&) {})

void ResponsiveBehavior::OnCreate() {
    host::Component::OnCreate();
    UpdateState();
}
