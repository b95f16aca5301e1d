#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace host {

class Engine;

// Keys the game, the app and text fields use, by name rather than by a window system's codes.
// Shift, Control and Alt stand for either side's key.
// clang-format off
enum class Key : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Tab, Backspace, Delete, Insert,
    Left, Right, Up, Down, Home, End, PageUp, PageDown,
    Shift, Control, Alt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

// "A", "Digit0", "Backspace", "F3": the names replays and the debug dump use.
std::string_view KeyName(Key key);
// Key::None for a name that is no key.
Key KeyFromName(std::string_view name);

// 0 is the primary pointer: the mouse, or the touch the app maps to it. Touches the app
// delivers as further pointers take their own ids.
using PointerId = int32_t;
inline constexpr PointerId kPrimaryPointer = 0;

// One pointer as it stands in the frame under way.
struct Pointer {
    PointerId id = kPrimaryPointer;
    glm::vec2 position{0.f};
    glm::vec2 delta{0.f};          // moved since the previous frame
    glm::vec2 pressPosition{0.f};  // where it last went down
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

// A key press (auto-repeats included) or a piece of typed text, in the order typed: what a
// text field replays to edit its text.
struct Keystroke {
    Key key = Key::None;    // None for text
    std::string_view text;  // UTF-8; valid until the next frame
};

// The input state of the frame under way. Drivers (the window, the autoplay, a replay, a
// test) queue events between frames; the engine applies them at the start of the next frame,
// so "pressed this frame" and "released this frame" hold for exactly one frame, also when a
// pointer goes down and up between two frames. A press that follows a release of the same
// pointer between two frames waits for the next one, with everything queued after it.
// Screen coordinates are pixels with the origin at the bottom left.
class Input {
  public:
    // Queue. The forms without an id address the primary pointer.
    void QueuePointerMove(glm::vec2 position) { QueuePointerMove(kPrimaryPointer, position); }
    void QueuePointerDown(glm::vec2 position) { QueuePointerDown(kPrimaryPointer, position); }
    void QueuePointerUp(glm::vec2 position) { QueuePointerUp(kPrimaryPointer, position); }
    // A tap: down this frame, up the next.
    void QueueTap(glm::vec2 position) { QueueTap(kPrimaryPointer, position); }
    void QueuePointerMove(PointerId id, glm::vec2 position);
    void QueuePointerDown(PointerId id, glm::vec2 position);
    void QueuePointerUp(PointerId id, glm::vec2 position);
    void QueueTap(PointerId id, glm::vec2 position);
    // `repeat`: the window system's auto-repeat of a held key; text fields take it as a
    // press, KeyPressedThisFrame does not.
    void QueueKey(Key key, bool down, bool repeat = false);
    void QueueText(std::string_view utf8);
    // Wheel or two-finger scroll; +y scrolls up.
    void QueueScroll(glm::vec2 delta);

    // The primary pointer.
    const Pointer& PrimaryPointer() const { return pointers_.front(); }
    glm::vec2 PointerPosition() const { return PrimaryPointer().position; }
    glm::vec2 PointerDelta() const { return PrimaryPointer().delta; }
    bool PointerHeld() const { return PrimaryPointer().held; }
    bool PointerPressedThisFrame() const { return PrimaryPointer().pressedThisFrame; }
    bool PointerReleasedThisFrame() const { return PrimaryPointer().releasedThisFrame; }

    // Every pointer of this frame: the primary one first, then each touch from the frame it
    // goes down to the frame it is released, in the order they went down.
    std::span<const Pointer> Pointers() const { return pointers_; }
    // nullptr when that pointer is not down or just released.
    const Pointer* FindPointer(PointerId id) const;

    bool KeyHeld(Key key) const { return keys_[Index(key)]; }
    bool KeyPressedThisFrame(Key key) const { return keysPressed_[Index(key)]; }
    bool KeyReleasedThisFrame(Key key) const { return keysReleased_[Index(key)]; }
    std::string_view TextThisFrame() const { return text_; }
    std::span<const Keystroke> KeystrokesThisFrame() const { return keystrokes_; }
    glm::vec2 ScrollThisFrame() const { return scroll_; }

    // The screen the pointer lives on.
    glm::vec2 ScreenSize() const { return screen_; }
    void SetScreenSize(glm::vec2 size) { screen_ = size; }

    // Applies the queued events; the engine calls it at the start of a frame.
    void BeginFrame();

  private:
    enum class EventKind : uint8_t { Move, Down, Up, KeyDown, KeyRepeat, KeyUp, Text, Scroll };
    struct Event {
        EventKind kind;
        PointerId pointer = kPrimaryPointer;
        glm::vec2 position{0.f};  // or the scroll
        Key key = Key::None;
        uint32_t textBegin = 0;  // into queuedText_, which becomes text_
        uint32_t textSize = 0;
    };
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    Pointer* Find(PointerId id);
    void Apply(const Event& event);

    std::vector<Event> queue_;
    std::vector<Event> later_;
    std::string queuedText_;
    glm::vec2 screen_{720.f, 1280.f};

    // The primary pointer first, always there; then the touches.
    std::vector<Pointer> pointers_{Pointer{}};
    std::array<bool, static_cast<size_t>(Key::Count)> keys_{};
    std::array<bool, static_cast<size_t>(Key::Count)> keysPressed_{};
    std::array<bool, static_cast<size_t>(Key::Count)> keysReleased_{};
    std::string text_;
    std::vector<Keystroke> keystrokes_;
    glm::vec2 scroll_{0.f};
};

// The engine's input state, brought up to date at its BeginFrame stage; the current engine's
// without one.
Input& GetInput(Engine& engine);
Input& GetInput();

}  // namespace host
