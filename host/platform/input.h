#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace host {

// Keys the game and the app use, by name rather than by a window system's codes.
enum class Key : uint8_t { None, Space, Escape, S, F, P, Enter, Count };

// The input state of the frame under way. Drivers (the window, the autoplay, a replay, a
// test) queue events between frames; the engine applies them at the start of the next frame,
// so "pressed this frame" and "released this frame" hold for exactly one frame.
// Screen coordinates are pixels with the origin at the bottom left.
class Input {
  public:
    // Queue.
    void QueuePointerMove(glm::vec2 position);
    void QueuePointerDown(glm::vec2 position);
    void QueuePointerUp(glm::vec2 position);
    void QueueKey(Key key, bool down);
    // A tap: down this frame, up the next.
    void QueueTap(glm::vec2 position);

    // Read.
    glm::vec2 PointerPosition() const { return pointer_; }
    bool PointerHeld() const { return held_; }
    bool PointerPressedThisFrame() const { return pressed_; }
    bool PointerReleasedThisFrame() const { return released_; }
    bool KeyHeld(Key key) const { return keys_[Index(key)]; }
    bool KeyPressedThisFrame(Key key) const { return keysPressed_[Index(key)]; }

    // The screen the pointer lives on.
    glm::vec2 ScreenSize() const { return screen_; }
    void SetScreenSize(glm::vec2 size) { screen_ = size; }

    // Called by the engine at the start of a frame.
    void BeginFrame();

  private:
    enum class EventKind : uint8_t { Move, Down, Up, KeyDown, KeyUp };
    struct Event {
        EventKind kind;
        glm::vec2 position;
        Key key;
    };
    static size_t Index(Key key) { return static_cast<size_t>(key); }

    std::vector<Event> queue_;
    std::vector<Event> later_;
    glm::vec2 pointer_{0.f};
    glm::vec2 screen_{720.f, 1280.f};
    bool held_ = false;
    bool pressed_ = false;
    bool released_ = false;
    std::array<bool, static_cast<size_t>(Key::Count)> keys_{};
    std::array<bool, static_cast<size_t>(Key::Count)> keysPressed_{};
};

}  // namespace host
