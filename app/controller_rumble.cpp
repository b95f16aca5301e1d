/*
 * Ties the haptics device to a controller's motor for the lifetime of the object. The constructor
 * keeps the first controller that can rumble open and installs a callback holding its handle; the
 * destructor undoes this in reverse order.
 */
#include "app/controller_rumble.h"

#include <SDL.h>

#include <algorithm>

#include "host/core/log.h"
#include "host/platform/haptics_device.h"

namespace {
// Clamping comes first so that the product fits 16 bits: 1.5 gives 65535, and 0.5 gives 32767.
Uint16 Strength(float fraction) {
    return static_cast<Uint16>(std::clamp(fraction, 0.f, 1.f) * 0xFFFF);
}
}  // namespace

ControllerRumble::ControllerRumble() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;  // no controller support here
    initialised_ = true;
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* pad = SDL_GameControllerOpen(i);
        if (pad && SDL_GameControllerHasRumble(pad)) {
            controller_ = pad;
        } else if (pad) {
            SDL_GameControllerClose(pad);
        }
    }
    if (!controller_) return;
    auto* pad = static_cast<SDL_GameController*>(controller_);
    host::Log::Info(std::string("Haptics rumble through ") + SDL_GameControllerName(pad));
    host::HapticsDevice::SetRumble([pad](float low, float high, uint32_t milliseconds) {
        SDL_GameControllerRumble(pad, Strength(low), Strength(high), milliseconds);
    });
}

ControllerRumble::~ControllerRumble() {
    if (controller_) {
        // The callback goes before the handle it captured is closed, or a later rumble would use a
        // closed controller.
        host::HapticsDevice::SetRumble(nullptr);
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
    }
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
