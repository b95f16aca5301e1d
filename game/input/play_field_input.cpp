/*
 * Forwards the play field's pointer questions to the engine's input and UI raycast, keeping no
 * state of its own.
 */
#include "game/input/play_field_input.h"

#include "host/core/engine.h"
#include "host/platform/input.h"
#include "host/ui/gui_raycast.h"

bool PlayFieldInput::PointerPressedThisFrame() {
    return host::GetInput().PointerPressedThisFrame();
}

glm::vec2 PlayFieldInput::PointerPosition() {
    return host::GetInput().PointerPosition();
}

bool PlayFieldInput::PointerOverGui() {
    return host::GuiRaycast::PointerOverGui();
}
