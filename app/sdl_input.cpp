/*
 * Translates one SDL event at a time into at most one InputEvent, leaving its frame at 0.
 * Translate is the way in; FromWindow converts positions, KeyOf maps keys, and the finger slots
 * together with mouseHeld_ decide which pointer a touch becomes. Events must be passed in the
 * order they arrive: a finger's press claims the slot that its motions look up and its release
 * frees.
 */
#include "app/sdl_input.h"

#include <SDL.h>

SdlInput::SdlInput() {
    // Touches arrive as touches; SDL's mouse events made from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other direction is turned off too, so that a mouse press does not also arrive as a
    // finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// Flips y and scales window units to drawable pixels, which differ on high-density displays. In a
// 540x960 window with a 1080x1920 drawable, (100, 60) becomes (200, 1800): 100 * 2 and (960 - 60)
// * 2.
glm::vec2 SdlInput::FromWindow(float x, float y, glm::ivec2 windowSize,
                               glm::ivec2 drawableSize) const {
    // A window without area would divide by zero, so it keeps a scale of 1.
    const glm::vec2 scale = windowSize.x > 0 && windowSize.y > 0
                                ? glm::vec2(drawableSize) / glm::vec2(windowSize)
                                : glm::vec2(1.f);
    return {x * scale.x, (static_cast<float>(windowSize.y) - y) * scale.y};
}

// A finger already in a slot keeps its pointer for the whole touch. An unknown one gets a slot
// only when pressing; otherwise the answer is -1, which Translate takes as "drop the event".
host::PointerId SdlInput::PointerForFinger(int64_t finger, bool pressing) {
    for (const Finger& slot : fingers_) {
        if (slot.used && slot.finger == finger) return slot.pointer;
    }
    if (!pressing) return -1;
    // Pointer 0 is free only while neither the mouse button nor another finger holds it. With the
    // mouse held, the first finger becomes 1 and the second 2; once the first lifts, the next
    // touch is 1 again.
    bool primaryFree = !mouseHeld_;
    for (const Finger& slot : fingers_)
        primaryFree = primaryFree && !(slot.used && slot.pointer == 0);
    host::PointerId pointer = 0;
    if (!primaryFree) {
        // The lowest touch id not in use.
        for (pointer = 1;; ++pointer) {
            bool taken = false;
            for (const Finger& slot : fingers_)
                taken = taken || (slot.used && slot.pointer == pointer);
            if (!taken) break;
        }
    }
    // With all ten slots taken the press gets no pointer, and the same finger's motions and
    // release are then dropped too.
    for (Finger& slot : fingers_) {
        if (!slot.used) {
            slot = {finger, pointer, true};
            return pointer;
        }
    }
    return -1;  // more fingers than anyone plays with
}

void SdlInput::ReleaseFinger(int64_t finger) {
    for (Finger& slot : fingers_) {
        if (slot.used && slot.finger == finger) slot.used = false;
    }
}

std::optional<InputEvent> SdlInput::Translate(const SDL_Event& event, glm::ivec2 windowSize,
                                              glm::ivec2 drawableSize) {
    InputEvent out;
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // Mouse events made from touches are dropped here as well, in case one comes despite
            // the hint.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            out.kind = InputEvent::Kind::Move;
            out.position = FromWindow(static_cast<float>(event.motion.x),
                                      static_cast<float>(event.motion.y), windowSize, drawableSize);
            return out;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Other buttons must return before mouseHeld_ changes, or a right click would alter
            // which pointer the next finger gets.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return std::nullopt;
            }
            mouseHeld_ = event.type == SDL_MOUSEBUTTONDOWN;
            out.kind = mouseHeld_ ? InputEvent::Kind::Down : InputEvent::Kind::Up;
            out.position = FromWindow(static_cast<float>(event.button.x),
                                      static_cast<float>(event.button.y), windowSize, drawableSize);
            return out;
        case SDL_MOUSEWHEEL:
            out.kind = InputEvent::Kind::Scroll;
            // Wheel steps rather than a place on screen, so they skip FromWindow.
            out.position = {static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)};
            return out;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const bool down = event.type == SDL_FINGERDOWN;
            out.pointer = PointerForFinger(event.tfinger.fingerId, down);
            if (out.pointer < 0) return std::nullopt;
            // Free the slot only after the lookup above: the other way round the finger would be
            // unknown and its Up event lost, leaving the pointer pressed.
            if (event.type == SDL_FINGERUP) ReleaseFinger(event.tfinger.fingerId);
            out.kind = down                         ? InputEvent::Kind::Down
                       : event.type == SDL_FINGERUP ? InputEvent::Kind::Up
                                                    : InputEvent::Kind::Move;
            // SDL gives touches as fractions of the window, so they are first brought to window
            // units: y 0.25 in a height of 960 is 240 from the top, hence 720 from the bottom
            // before scaling.
            out.position = FromWindow(event.tfinger.x * static_cast<float>(windowSize.x),
                                      event.tfinger.y * static_cast<float>(windowSize.y),
                                      windowSize, drawableSize);
            return out;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.kind = InputEvent::Kind::Key;
            out.key = KeyOf(event.key.keysym.sym);
            // A key without a mapping yields no event at all, so it is neither queued nor recorded
            // as None.
            if (out.key == host::Key::None) return std::nullopt;
            out.down = event.type == SDL_KEYDOWN;
            out.repeat = event.key.repeat != 0;
            return out;
        case SDL_TEXTINPUT:
            out.kind = InputEvent::Kind::Text;
            out.text = event.text.text;
            return out;
        default:
            return std::nullopt;
    }
}

host::Key SdlInput::KeyOf(int sdlKeycode) {
    using host::Key;
    // Relies on Key listing A to Z, Digit0 to Digit9 and F1 to F12 without gaps and in SDL's
    // order: SDLK_s lies 18 after SDLK_a, so it becomes the key 18 after Key::A. Reordering that
    // enum would silently remap keys.
    const auto offset = [](Key first, int by) {
        return static_cast<Key>(static_cast<int>(first) + by);
    };
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) return offset(Key::A, sdlKeycode - SDLK_a);
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) {
        return offset(Key::Digit0, sdlKeycode - SDLK_0);
    }
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12) {
        return offset(Key::F1, sdlKeycode - SDLK_F1);
    }
    switch (sdlKeycode) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;  // a phone's back button closes popups too
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_INSERT:
            return Key::Insert;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        // Left and right modifiers fold into one key, so the game cannot tell them apart.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return Key::Control;
        case SDLK_LALT:
        case SDLK_RALT:
            return Key::Alt;
        default:
            return Key::None;
    }
}
