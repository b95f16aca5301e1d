#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "app/input_script.h"
#include "host/platform/input.h"

union SDL_Event;

// Turns SDL's events into the engine's input events: the mouse is the primary pointer (a
// press is a touch); a touch is the primary pointer too when nothing else holds it, and a
// further pointer while something does. Positions become pixels from the bottom left of the
// drawable area.
class SdlInput {
  public:
    SdlInput();

    // The input event for `event`, if it is one the game reads.
    std::optional<InputEvent> Translate(const SDL_Event& event, glm::ivec2 windowSize,
                                        glm::ivec2 drawableSize);

    static host::Key KeyOf(int sdlKeycode);

  private:
    glm::vec2 FromWindow(float x, float y, glm::ivec2 windowSize, glm::ivec2 drawableSize) const;
    host::PointerId PointerForFinger(int64_t finger, bool pressing);
    void ReleaseFinger(int64_t finger);

    struct Finger {
        int64_t finger = 0;
        host::PointerId pointer = 0;
        bool used = false;
    };
    std::array<Finger, 10> fingers_{};
    bool mouseHeld_ = false;
};
