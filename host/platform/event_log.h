#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <variant>

#include "host/core/engine_service.h"

namespace host {

class Engine;

// One named value of a game event. Texts are views: a sink copies what it keeps. A float
// stays a float, so that it can be written as the shortest text of that float.
struct EventField {
    std::string_view key;
    std::variant<int64_t, double, float, bool, std::string_view> value;
};

using EventSink = std::function<void(std::string_view event, std::span<const EventField> fields)>;

// The game's event log for one engine: components say what happened ("cut", "coin_paid"), a
// sink (the app's --events file, a test) decides what to do with it. Without a sink an event
// costs a look-up and nothing else: no allocation, no formatting.
class EventLog : public EngineService {
  public:
    explicit EventLog(Engine&) {}

    void SetSink(EventSink sink) { sink_ = std::move(sink); }
    bool HasSink() const { return static_cast<bool>(sink_); }
    // The sink in place, so that another listener can chain to it.
    const EventSink& Sink() const { return sink_; }
    void Emit(std::string_view event, std::span<const EventField> fields) const {
        if (sink_) sink_(event, fields);
    }

  private:
    EventSink sink_;
};

EventLog& GetEventLog(Engine& engine);
EventLog& GetEventLog();  // the current engine's

// Emits to the current engine's log; does nothing without an engine or a sink.
void EmitEvent(std::string_view event, std::initializer_list<EventField> fields = {});

}  // namespace host
