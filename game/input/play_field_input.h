#pragma once

#include <glm/vec2.hpp>

// What the game asks of the pointer for taps on the play field.
namespace PlayFieldInput {

// The primary pointer went down this frame.
bool PointerPressedThisFrame();
// Where the primary pointer is, in screen pixels.
glm::vec2 PointerPosition();
// The pointer is over an element on the UI layer, so a tap there is not a tap on the field.
bool PointerOverGui();

}  // namespace PlayFieldInput
