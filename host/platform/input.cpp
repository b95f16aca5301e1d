#include "host/platform/input.h"

namespace host {

void Input::QueuePointerMove(glm::vec2 position) {
    queue_.push_back({EventKind::Move, position, Key::None});
}
void Input::QueuePointerDown(glm::vec2 position) {
    queue_.push_back({EventKind::Down, position, Key::None});
}
void Input::QueuePointerUp(glm::vec2 position) {
    queue_.push_back({EventKind::Up, position, Key::None});
}
void Input::QueueKey(Key key, bool down) {
    queue_.push_back({down ? EventKind::KeyDown : EventKind::KeyUp, pointer_, key});
}

void Input::QueueTap(glm::vec2 position) {
    QueuePointerDown(position);
    later_.push_back({EventKind::Up, position, Key::None});
}

void Input::BeginFrame() {
    pressed_ = released_ = false;
    keysPressed_.fill(false);
    for (const Event& e : queue_) {
        switch (e.kind) {
            case EventKind::Move:
                pointer_ = e.position;
                break;
            case EventKind::Down:
                pointer_ = e.position;
                pressed_ = !held_ || pressed_;
                held_ = true;
                break;
            case EventKind::Up:
                pointer_ = e.position;
                released_ = held_ || released_;
                held_ = false;
                break;
            case EventKind::KeyDown:
                keysPressed_[Index(e.key)] = !keys_[Index(e.key)];
                keys_[Index(e.key)] = true;
                break;
            case EventKind::KeyUp:
                keys_[Index(e.key)] = false;
                break;
        }
    }
    queue_.clear();
    // The second half of a tap arrives in the next frame.
    queue_.swap(later_);
}

}  // namespace host
