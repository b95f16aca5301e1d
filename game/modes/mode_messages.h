#pragma once

#include "host/promise/promise.h"

// The on-screen messages that open the modes.
namespace ModeMessages {
inline constexpr const char* TAP_TO_SLICE = "Tap to slice!";
inline constexpr const char* FEVER_MODE = "Fever Mode!";
inline constexpr const char* TAP_TO_THROW = "Tap to throw!";
inline constexpr const char* GO = "Go!";
inline constexpr float DURATION = 1.4f;

// Through the scene's animation manager; resolves once the message has been shown and hidden.
host::Promise Show(const char* text);
}  // namespace ModeMessages
