#include "host/platform/input.h"

#include <algorithm>
#include <utility>

#include "host/platform/event_log.h"

namespace host {

namespace {

// clang-format off
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8",
    "Digit9",
    "Space", "Enter", "Escape", "Tab", "Backspace", "Delete", "Insert",
    "Left", "Right", "Up", "Down", "Home", "End", "PageUp", "PageDown",
    "Shift", "Control", "Alt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// clang-format on
static_assert(kKeyNames.back() == "F12", "one name per key, in the order of the enumeration");

bool IsKey(Key key) {
    return key != Key::None && key < Key::Count;
}

}  // namespace

std::string_view KeyName(Key key) {
    return key < Key::Count ? kKeyNames[static_cast<size_t>(key)] : kKeyNames[0];
}

Key KeyFromName(std::string_view name) {
    const auto* found = std::find(kKeyNames.begin() + 1, kKeyNames.end(), name);
    return found == kKeyNames.end() ? Key::None : static_cast<Key>(found - kKeyNames.begin());
}

void Input::QueuePointerMove(PointerId id, glm::vec2 position) {
    queue_.push_back({.kind = EventKind::Move, .pointer = id, .position = position});
}

void Input::QueuePointerDown(PointerId id, glm::vec2 position) {
    queue_.push_back({.kind = EventKind::Down, .pointer = id, .position = position});
}

void Input::QueuePointerUp(PointerId id, glm::vec2 position) {
    queue_.push_back({.kind = EventKind::Up, .pointer = id, .position = position});
}

void Input::QueueTap(PointerId id, glm::vec2 position) {
    QueuePointerDown(id, position);
    later_.push_back({.kind = EventKind::Up, .pointer = id, .position = position});
}

void Input::QueueKey(Key key, bool down, bool repeat) {
    if (!IsKey(key)) return;
    const EventKind kind =
        !down ? EventKind::KeyUp : (repeat ? EventKind::KeyRepeat : EventKind::KeyDown);
    queue_.push_back({.kind = kind, .key = key});
}

void Input::QueueText(std::string_view utf8) {
    if (utf8.empty()) return;
    queue_.push_back({.kind = EventKind::Text,
                      .textBegin = static_cast<uint32_t>(queuedText_.size()),
                      .textSize = static_cast<uint32_t>(utf8.size())});
    queuedText_ += utf8;
}

void Input::QueueScroll(glm::vec2 delta) {
    queue_.push_back({.kind = EventKind::Scroll, .position = delta});
}

const Pointer* Input::FindPointer(PointerId id) const {
    for (const Pointer& p : pointers_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

Pointer* Input::Find(PointerId id) {
    return const_cast<Pointer*>(std::as_const(*this).FindPointer(id));
}

void Input::BeginFrame() {
    // Touches released last frame are gone; the primary pointer stays (it hovers).
    pointers_.erase(std::remove_if(pointers_.begin() + 1, pointers_.end(),
                                   [](const Pointer& p) { return !p.held; }),
                    pointers_.end());
    for (Pointer& p : pointers_) {
        p.delta = glm::vec2(0.f);
        p.pressedThisFrame = p.releasedThisFrame = false;
    }
    keysPressed_.fill(false);
    keysReleased_.fill(false);
    keystrokes_.clear();
    scroll_ = glm::vec2(0.f);
    // Keystrokes view the text of this frame, which stays put until the next one.
    text_.swap(queuedText_);
    queuedText_.clear();

    // A press after a release of the same pointer waits for the next frame, with all that
    // follows it: one frame cannot show both, and the UI would take them as press, release.
    auto next = queue_.begin();
    for (; next != queue_.end(); ++next) {
        if (next->kind == EventKind::Down) {
            const Pointer* p = Find(next->pointer);
            if (p && p->releasedThisFrame) break;
        }
        Apply(*next);
    }
    later_.insert(later_.begin(), next, queue_.end());
    queue_.clear();
    // The second half of a tap arrives in the next frame.
    queue_.swap(later_);
}

void Input::Apply(const Event& e) {
    switch (e.kind) {
        case EventKind::Move:
        case EventKind::Down:
        case EventKind::Up: {
            Pointer* p = Find(e.pointer);
            // A touch exists from its press on; moves and releases of unknown ones are stale.
            if (!p && e.kind != EventKind::Down) return;
            if (!p) p = &pointers_.emplace_back(Pointer{.id = e.pointer, .position = e.position});
            p->delta += e.position - p->position;
            p->position = e.position;
            if (e.kind == EventKind::Down && !p->held) {
                p->held = p->pressedThisFrame = true;
                p->pressPosition = e.position;
                EmitEvent("tap", {{"x", e.position.x}, {"y", e.position.y}});
            } else if (e.kind == EventKind::Up && p->held) {
                p->held = false;
                p->releasedThisFrame = true;
            }
            break;
        }
        case EventKind::KeyDown:
        case EventKind::KeyRepeat: {
            const size_t k = Index(e.key);
            // A repeat whose press was missed (focus came back with the key held) is a press.
            if (!keys_[k]) keysPressed_[k] = true;
            keys_[k] = true;
            keystrokes_.push_back({.key = e.key});
            break;
        }
        case EventKind::KeyUp: {
            const size_t k = Index(e.key);
            if (keys_[k]) keysReleased_[k] = true;
            keys_[k] = false;
            break;
        }
        case EventKind::Text:
            keystrokes_.push_back(
                {.text = std::string_view(text_).substr(e.textBegin, e.textSize)});
            break;
        case EventKind::Scroll:
            scroll_ += e.position;
            break;
    }
}

}  // namespace host
