/*
 * Keeps input as a text file with one JSON object a line and plays it back by frame. The first
 * line that is not blank gives the screen size the points belong to; the later ones are events.
 * Load checks them and keeps them in frame order, QueueFrame works through them with a cursor as
 * the frames advance, and Save writes the form that Load reads. Problems come back as text, empty
 * on success.
 */
#include "app/input_script.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/core/log.h"
#include "host/platform/files.h"

namespace {

using Json = nlohmann::ordered_json;

// The member's name also tells the kind of event in the file. Null means that the event is not a
// pointer one; scroll is among these because its amount is held in position too.
const char* PointerMember(InputEvent::Kind kind) {
    switch (kind) {
        case InputEvent::Kind::Move:
            return "move";
        case InputEvent::Kind::Down:
            return "down";
        case InputEvent::Kind::Up:
            return "up";
        case InputEvent::Kind::Scroll:
            return "scroll";
        default:
            return nullptr;
    }
}

// A press at (10, 20) in frame 12 becomes {"frame":12,"down":[10.0,20.0]}. The primary pointer and
// a repeat that is false are left out.
Json ToJson(const InputEvent& event) {
    Json line{{"frame", event.frame}};
    if (const char* member = PointerMember(event.kind)) {
        line[member] = {event.position.x, event.position.y};
        if (event.pointer != host::kPrimaryPointer) line["pointer"] = event.pointer;
    } else if (event.kind == InputEvent::Kind::Key) {
        line["key"] = std::string(host::KeyName(event.key));
        line["down"] = event.down;
        if (event.repeat) line["repeat"] = true;
    } else {
        line["text"] = event.text;
    }
    return line;
}

// Gives nullopt when the line names no known kind of event or a checked member has the wrong type.
// Members it does not look for are ignored.
std::optional<InputEvent> FromJson(const Json& line) {
    if (!line.is_object() || !line.contains("frame") || !line["frame"].is_number_integer()) {
        return std::nullopt;
    }
    InputEvent event;
    event.frame = line["frame"].get<int64_t>();
    if (event.frame < 0) return std::nullopt;
    // A key's "down" is a flag, not a pointer going down: keys first.
    if (const auto key = line.find("key"); key != line.end()) {
        if (!key->is_string() || !line.contains("down") || !line["down"].is_boolean()) {
            return std::nullopt;
        }
        event.kind = InputEvent::Kind::Key;
        event.key = host::KeyFromName(key->get<std::string>());
        // An unknown key name fails the load here instead of replaying as no key.
        if (event.key == host::Key::None) return std::nullopt;
        event.down = line["down"].get<bool>();
        event.repeat = line.value("repeat", false);
        return event;
    }
    // The first kind present decides, in this order: a line with both "move" and "up" is read as a
    // move.
    for (const auto kind : {InputEvent::Kind::Move, InputEvent::Kind::Down, InputEvent::Kind::Up,
                            InputEvent::Kind::Scroll}) {
        const auto found = line.find(PointerMember(kind));
        if (found == line.end()) continue;
        if (!found->is_array() || found->size() != 2 || !(*found)[0].is_number() ||
            !(*found)[1].is_number()) {
            return std::nullopt;
        }
        event.kind = kind;
        event.position = {(*found)[0].get<float>(), (*found)[1].get<float>()};
        if (const auto pointer = line.find("pointer"); pointer != line.end()) {
            if (!pointer->is_number_integer()) return std::nullopt;
            event.pointer = pointer->get<host::PointerId>();
        }
        return event;
    }
    if (const auto text = line.find("text"); text != line.end() && text->is_string()) {
        event.kind = InputEvent::Kind::Text;
        event.text = text->get<std::string>();
        return event;
    }
    return std::nullopt;
}

}  // namespace

void InputEvent::QueueTo(host::Input& input) const {
    switch (kind) {
        case Kind::Move:
            input.QueuePointerMove(pointer, position);
            break;
        case Kind::Down:
            input.QueuePointerDown(pointer, position);
            break;
        case Kind::Up:
            input.QueuePointerUp(pointer, position);
            break;
        case Kind::Key:
            input.QueueKey(key, down, repeat);
            break;
        case Kind::Text:
            input.QueueText(text);
            break;
        case Kind::Scroll:
            input.QueueScroll(position);
            break;
    }
}

// Events already held are dropped once the file opens. After an error the lines read before it
// remain, so a script that failed to load should not be played.
std::string InputScript::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return "cannot read " + path;
    events_.clear();
    next_ = 0;
    std::string text;
    int number = 0;
    bool header = false;
    int64_t lastFrame = 0;
    while (std::getline(in, text)) {
        // Counted before blank lines are skipped, so that the number in a message matches the line
        // in the file.
        ++number;
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        // With exceptions turned off, text that is not JSON gives a discarded value, which is
        // tested below.
        const Json line = Json::parse(text, nullptr, false);
        const std::string where = path + " line " + std::to_string(number);
        if (!header) {
            const auto screen = line.is_object() ? line.find("screen") : line.end();
            if (line.is_discarded() || screen == line.end() || !screen->is_array() ||
                screen->size() != 2 || !(*screen)[0].is_number() || !(*screen)[1].is_number()) {
                return where + ": expected {\"screen\": [width, height]}";
            }
            screen_ = {(*screen)[0].get<float>(), (*screen)[1].get<float>()};
            // QueueFrame divides by this size, so both sides must be above zero.
            if (screen_.x <= 0.f || screen_.y <= 0.f) return where + ": the screen has no size";
            header = true;
            continue;
        }
        std::optional<InputEvent> event = line.is_discarded() ? std::nullopt : FromJson(line);
        if (!event) return where + ": not an input event";
        // Several events may share a frame and keep their order; 5, 5, 4 fails at the 4.
        // QueueFrame relies on this, as it stops at the first event of a later frame.
        if (event->frame < lastFrame) return where + ": frames go backwards";
        lastFrame = event->frame;
        events_.push_back(std::move(*event));
    }
    if (!header) return path + " is empty";
    return {};
}

std::string InputScript::Save(const std::string& path) const {
    std::string out = Json{{"screen", {screen_.x, screen_.y}}}.dump() + "\n";
    for (const InputEvent& event : events_) out += ToJson(event).dump() + "\n";
    return host::files::WriteAtomic(path, out).text;
}

void InputScript::QueueFrame(int64_t frame, host::Input& input, glm::vec2 screen) {
    // Points follow the screen: recorded on 400 x 800 and played on 800 x 1600, (100, 200) becomes
    // (200, 400). A script with no screen size leaves them as they are.
    const glm::vec2 scale = screen_.x > 0.f ? screen / screen_ : glm::vec2(1.f);
    // Events of frames that were passed over still go out, late but in order. The cursor moves
    // only forward here, so no event is queued twice.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        InputEvent event = events_[next_++];
        // A scroll's position is an amount, not a point on the screen.
        if (event.kind != InputEvent::Kind::Scroll) event.position *= scale;
        event.QueueTo(input);
    }
}

bool InputScript::LoadReplay(const std::string& path) {
    // No path means no replay was asked for: that is a success, and the script stays as it was.
    if (path.empty()) return true;
    const std::string problem = Load(path);
    if (problem.empty()) return true;
    host::Log::Error("The replay cannot be read: " + problem);
    return false;
}
