/*
 * Recomputes and announces an entity when it starts, when it is enabled and when SetProperty sees
 * a change. All three go through the virtual Validate, so a subclass's override runs each time.
 */
#include "economy/core/idle_entity_controller.h"

namespace IdleFramework {

HOST_DEFINE_TYPE(IdleEntityController, "IdleEntityController", [](auto& t) {
    t.Field("id", &IdleEntityController::id);
    t.Field("prefix", &IdleEntityController::prefix);
    t.Method("Validate", &IdleEntityController::Validate);
    t.Method("SetDirty", &IdleEntityController::SetDirty);
})

void IdleEntityController::OnStart() {
    Component::OnStart();
    Validate();
}

void IdleEntityController::OnEnable() {
    Component::OnEnable();
    Validate();
}

void IdleEntityController::Invalidate() {
    if (OnInvalidate.HasHandlers()) OnInvalidate.Raise(this, host::EventArgs::Empty);
}

void IdleEntityController::Validate() {
    Invalidate();
}

void IdleEntityController::SetDirty() {
    Validate();
}

std::string_view IdleEntityController::BuildPrefixedKey(std::string_view suffix) const {
    // The returned view points into prefixedKey_, so it holds only until the key is next rebuilt.
    prefixedKey_ = prefix + std::string(suffix);
    return prefixedKey_;
}

}  // namespace IdleFramework
