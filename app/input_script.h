#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "host/platform/input.h"

// One input event as the window delivered it, at the logic frame it was applied to.
struct InputEvent {
    enum class Kind : uint8_t { Move, Down, Up, Key, Text, Scroll };
    Kind kind = Kind::Move;
    int64_t frame = 0;
    host::PointerId pointer = host::kPrimaryPointer;
    glm::vec2 position{0.f};  // pixels from the bottom left; the scroll for Scroll
    host::Key key = host::Key::None;
    bool down = false;
    bool repeat = false;
    std::string text;

    void QueueTo(host::Input& input) const;
};

// Pointer and key input by logic frame, written by --record and read by --replay, so that a
// run seen in a window can be played again headless with the same outcome. The file is JSON
// lines: first {"screen": [w, h]}, then one event a line, e.g.
// {"frame": 120, "down": [270, 480]} or {"frame": 130, "key": "S", "down": true}.
class InputScript {
  public:
    // An error text, empty on success. Lines that are no event are an error, not skipped:
    // a replay that silently lost input would play a different game.
    std::string Load(const std::string& path);
    std::string Save(const std::string& path) const;
    // Load for --replay: an empty path loads nothing; a file that cannot be read is logged
    // once and answers false.
    bool LoadReplay(const std::string& path);

    void Add(InputEvent event) { events_.push_back(std::move(event)); }
    // Queues the events of `frame` (events must have been added in frame order).
    void QueueFrame(int64_t frame, host::Input& input, glm::vec2 screen);
    bool Done() const { return next_ >= events_.size(); }
    const std::vector<InputEvent>& Events() const { return events_; }

    // The screen the input was recorded on; positions are scaled to the one replayed on.
    glm::vec2 Screen() const { return screen_; }
    void SetScreen(glm::vec2 screen) { screen_ = screen; }

  private:
    glm::vec2 screen_{0.f};
    std::vector<InputEvent> events_;
    size_t next_ = 0;
};
