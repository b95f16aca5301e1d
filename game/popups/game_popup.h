#pragma once

#include "ui/popups/popup_controller.h"

// What both of the game's popups do besides showing: pause the game from the moment an animated
// show begins until an animated hide has ended, and tell the event log.
namespace GamePopup {
void Shown(const char* popup);
void Hidden(const char* popup);
}  // namespace GamePopup
